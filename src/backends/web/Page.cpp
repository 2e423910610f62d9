#include "backends/web/Page.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(int, fjv_have_page, (), {
  return typeof document !== 'undefined' && !!Module['fjv'];
});
EM_JS(int, fjv_canvas_width, (), { return Module['fjv'].canvas().width; });
EM_JS(int, fjv_canvas_height, (), { return Module['fjv'].canvas().height; });
EM_JS(void, fjv_attach_input, (), { Module['fjv'].attach(); });
EM_JS(void, fjv_detach_input, (), { Module['fjv'].detach(); });
EM_JS(int, fjv_input_queued, (), { return Module['fjv'].events.length; });
EM_JS(int, fjv_next_input, (int* out), {
  var ev = Module['fjv'].events.shift();
  if (!ev) return 0;
  var fields = [ev.kind, ev.code, ev.shift, ev.x, ev.y, ev.button];
  for (var i = 0; i < fields.length; i++) HEAP32[(out >> 2) + i] = fields[i] | 0;
  return 1;
});
// The wait ends at `until` on the page's clock (never: negative) or at the first input, whichever
// comes first. Its timer is set from a message task of its own: a timer set from a timer's task
// (the program runs in one after each wait) would be held to at least 4 ms once nested deep
// enough, which would stretch every step of a quick transition. A hidden page's timers run late,
// and the program then finds its ticks due and drops the ones it missed.
EM_JS(void, fjv_wait, (double until), {
  Asyncify.handleSleep(function(wakeUp) {
    var page = Module['fjv'];
    var timer = null;
    var done = function() {
      if (page.wake !== done) return;
      page.wake = null;
      if (timer !== null) clearTimeout(timer);
      wakeUp();
    };
    page.wake = done;
    if (until < 0) return;
    page.afterMessage(function() {
      if (page.wake !== done) return;
      var left = until - performance.now();
      if (left <= 0) done();
      else timer = setTimeout(done, left);
    });
  });
});
EM_JS(void, fjv_put_pixels, (const unsigned char* rgba, int x, int y, int w, int h), {
  var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4);
  Module['fjv'].put(new ImageData(pixels, w, h), x, y);
});
EM_JS(void, fjv_show_cursor, (int visible), { Module['fjv'].showCursor(!!visible); });
EM_JS(char*, fjv_program_folder, (), {
  var folder = '/fjordvue';
  if (typeof document === 'undefined' && typeof process !== 'undefined') {
    var path = require('path');
    folder = path.dirname(require('fs').realpathSync(process.argv[1]));
  }
  var size = lengthBytesUTF8(folder) + 1;
  var out = _malloc(size);
  stringToUTF8(folder, out, size);
  return out;
});
// clang-format on

namespace fjv::platform::web {

bool HavePage() { return fjv_have_page() != 0; }
Point CanvasSize() { return {fjv_canvas_width(), fjv_canvas_height()}; }
double PageNow() { return emscripten_get_now(); }
void AttachInput() { fjv_attach_input(); }
void DetachInput() { fjv_detach_input(); }
bool InputQueued() { return fjv_input_queued() > 0; }

std::optional<InputEvent> NextInput() {
  int f[6] = {};
  if (!fjv_next_input(f)) return std::nullopt;
  InputEvent ev;
  ev.kind = static_cast<InputEvent::Kind>(f[0]);
  ev.code = f[1];
  ev.shift = f[2];
  ev.x = f[3];
  ev.y = f[4];
  ev.button = f[5];
  return ev;
}

void Wait(std::optional<double> until) { fjv_wait(until ? *until : -1.0); }
void PutPixels(const unsigned char* rgba, int x, int y, int w, int h) { fjv_put_pixels(rgba, x, y, w, h); }
void ShowCursor(bool visible) { fjv_show_cursor(visible ? 1 : 0); }

std::string ProgramFolder() {
  char* folder = fjv_program_folder();
  std::string out(folder);
  std::free(folder);
  return out;
}

}  // namespace fjv::platform::web
