// The page's side of the browser backend (it runs before the module): the canvas, and the page's
// input turned into the program's events, queued until the program polls them. The program waits
// through fjv_wait, which input ends early through `wake`.
Module['fjv'] = (function () {
  var Kind = { KeyDown: 0, KeyUp: 1, Char: 2, MouseMove: 3, MouseDown: 4, MouseUp: 5 };
  // KeyboardEvent.code names the key where it is, whatever the layout: the classic key numbers.
  var named = {
    Backspace: 8, Tab: 9, Enter: 13, NumpadEnter: 13, ShiftLeft: 16, ShiftRight: 16, ControlLeft: 17,
    ControlRight: 17, AltLeft: 18, AltRight: 18, Pause: 19, CapsLock: 20, Escape: 27, Space: 32,
    PageUp: 33, PageDown: 34, End: 35, Home: 36, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39,
    ArrowDown: 40, Insert: 45, Delete: 46, MetaLeft: 91, MetaRight: 92, ContextMenu: 93,
    NumpadMultiply: 106, NumpadAdd: 107, NumpadSubtract: 109, NumpadDecimal: 110, NumpadDivide: 111,
    NumLock: 144, ScrollLock: 145, Semicolon: 186, Equal: 187, Comma: 188, Minus: 189, Period: 190,
    Slash: 191, Backquote: 192, BracketLeft: 219, Backslash: 220, BracketRight: 221, Quote: 222
  };
  // Keys whose character the program reads as a control character.
  var controlChars = { Backspace: 8, Tab: 9, Enter: 13, NumpadEnter: 13, Escape: 27 };

  function keyCode(e) {
    var c = e.code || '', m;
    if ((m = /^Key([A-Z])$/.exec(c))) return m[1].charCodeAt(0);
    if ((m = /^Digit([0-9])$/.exec(c))) return 48 + Number(m[1]);
    if ((m = /^Numpad([0-9])$/.exec(c))) return 96 + Number(m[1]);
    if ((m = /^F([0-9]+)$/.exec(c)) && Number(m[1]) >= 1 && Number(m[1]) <= 24) return 111 + Number(m[1]);
    if (named.hasOwnProperty(c)) return named[c];
    return e.keyCode || 0;
  }
  function shiftMask(e) { return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0); }

  var page = { events: [], wake: null, attached: false };
  page.canvas = function () { return document.getElementById('screen'); };

  function push(ev) {
    page.events.push(ev);
    if (page.wake) page.wake();
  }
  page.pushKey = function (code, shift) {
    push({ kind: Kind.KeyDown, code: code, shift: shift || 0 });
    push({ kind: Kind.KeyUp, code: code, shift: shift || 0 });
  };

  function onKeyDown(e) {
    e.preventDefault();
    var shift = shiftMask(e);
    push({ kind: Kind.KeyDown, code: keyCode(e), shift: shift });
    var ch = controlChars[e.code];
    if (ch === undefined && e.key && [...e.key].length === 1 && !e.ctrlKey && !e.altKey) ch = e.key.codePointAt(0);
    if (ch !== undefined) push({ kind: Kind.Char, code: ch, shift: shift });
  }
  function onKeyUp(e) {
    e.preventDefault();
    push({ kind: Kind.KeyUp, code: keyCode(e), shift: shiftMask(e) });
  }
  // The pointer in the canvas's own pixels, however large the page shows it.
  function pointer(kind, e, button) {
    var c = page.canvas(), r = c.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0) return;
    push({
      kind: kind, shift: shiftMask(e), button: button,
      x: Math.floor((e.clientX - r.left) * c.width / r.width),
      y: Math.floor((e.clientY - r.top) * c.height / r.height)
    });
  }
  var buttonBits = [1, 4, 2];  // the page's left, middle, right
  function onMove(e) { pointer(Kind.MouseMove, e, e.buttons & 7); }
  function onDown(e) { pointer(Kind.MouseDown, e, buttonBits[e.button] || 0); }
  function onUp(e) { pointer(Kind.MouseUp, e, buttonBits[e.button] || 0); }
  // A page shown again: the program looks at its clock at once, and finds its due ticks.
  function onVisible() { if (!document.hidden && page.wake) page.wake(); }

  var listeners = [['keydown', onKeyDown], ['keyup', onKeyUp], ['mousemove', onMove], ['mousedown', onDown],
                   ['mouseup', onUp], ['visibilitychange', onVisible]];
  page.attach = function () {
    page.events.length = 0;
    listeners.forEach(function (l) { document.addEventListener(l[0], l[1]); });
    page.attached = true;
  };
  page.detach = function () {
    listeners.forEach(function (l) { document.removeEventListener(l[0], l[1]); });
    page.events.length = 0;
    page.attached = false;
  };

  // Runs `f` in a task of its own, soon, as a message to the page (timers are not involved).
  var channel = new MessageChannel(), queued = [];
  channel.port1.onmessage = function () { queued.shift()(); };
  page.afterMessage = function (f) {
    queued.push(f);
    channel.port2.postMessage(0);
  };

  page.put = function (image, x, y) {
    page.canvas().getContext('2d').putImageData(image, x, y);
    if (page.onPut) page.onPut(x, y, image.width, image.height);
  };
  page.showCursor = function (visible) { document.documentElement.classList.toggle('no-cursor', !visible); };
  return page;
})();
