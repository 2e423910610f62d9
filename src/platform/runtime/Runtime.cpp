#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <new>

#include "platform/forms/Forms.h"
#include "platform/forms/MessageBox.h"
#include "platform/machine/BackgroundRead.h"
#include "platform/machine/Output.h"
#include "platform/pictures/BitmapCheck.h"
#include "platform/pictures/BitmapStream.h"
#include "platform/runtime/ScopedValue.h"

namespace fjv::platform {

Runtime::Runtime(Backend& backend, RuntimeOptions options, Trace& trace)
    : backend_(backend), options_(std::move(options)), trace_(trace), reader_(backend.Files()) {
  trace_.SetClock([this] { return backend_.NowMs(); });
}

Runtime::~Runtime() { trace_.SetClock({}); }

bool Runtime::PrevInstance() {
  if (!prev_instance_) prev_instance_ = !backend_.AcquireInstanceLock();
  return *prev_instance_;
}

double Runtime::ScreenWidth() const { return PixelsToTwips(backend_.ScreenSize().w); }
double Runtime::ScreenHeight() const { return PixelsToTwips(backend_.ScreenSize().h); }

int Runtime::DoEvents() {
  while (auto ev = backend_.PollEvent()) Dispatch(*ev);
  DeliverTicks();
  PresentAll();
  return OpenForms();
}

int Runtime::WaitEvents() {
  if (!backend_.EventPending() && !TickDue()) {
    PresentAll();
    backend_.WaitUntil(NextDeadline());
  }
  return DoEvents();
}

void Runtime::Dispatch(const InputEvent& ev) {
  TraceInput(ev);
  Form* target = nullptr;
  for (Form* f : forms_)
    if (f->window() == ev.window) target = f;
  using K = InputEvent::Kind;
  if (modal_ && target != modal_ && ev.kind != K::Expose) {
    // While a box is up the keyboard is the box's, and the other windows take nothing else.
    const bool key = ev.kind == K::KeyDown || ev.kind == K::KeyUp || ev.kind == K::Char;
    if (!key || !modal_->loaded()) return;
    InputEvent to_box = ev;
    to_box.window = *modal_->window();
    modal_->HandleInput(to_box);
    return;
  }
  if (target) target->HandleInput(ev);
}

void Runtime::TraceInput(const InputEvent& ev) {
  if (!trace_.active()) return;
  using K = InputEvent::Kind;
  switch (ev.kind) {
    case K::KeyDown: trace_.Emit("input", {{"kind", std::string("key")}, {"code", ev.code}}); break;
    case K::KeyUp: trace_.Emit("input", {{"kind", std::string("keyup")}, {"code", ev.code}}); break;
    case K::Char: trace_.Emit("input", {{"kind", std::string("char")}, {"code", ev.code}}); break;
    case K::MouseMove: trace_.Emit("input", {{"kind", std::string("move")}, {"x", ev.x}, {"y", ev.y}}); break;
    case K::MouseDown:
      trace_.Emit("input", {{"kind", std::string("down")}, {"button", ev.button}, {"x", ev.x}, {"y", ev.y}});
      break;
    case K::MouseUp:
      trace_.Emit("input", {{"kind", std::string("up")}, {"button", ev.button}, {"x", ev.x}, {"y", ev.y}});
      break;
    case K::Close: trace_.Emit("input", {{"kind", std::string("close")}}); break;
    case K::Expose: break;
  }
}

// While a box is up, only its own timers run.
bool Runtime::Live(const Timer* t) const { return t->deadline() && (!modal_ || &t->form() == modal_); }

bool Runtime::TickDue() {
  const long long now = backend_.NowMs();
  return std::any_of(timers_.begin(), timers_.end(),
                     [this, now](const Timer* t) { return Live(t) && *t->deadline() <= now; });
}

void Runtime::DeliverTicks() {
  const long long now = backend_.NowMs();
  // A handler may change the list (it may end the program); walk a copy.
  const std::vector<Timer*> timers = timers_;
  for (Timer* t : timers)
    if (Live(t) && *t->deadline() <= now && t->form().loaded()) t->Fire(now);
}

std::optional<long long> Runtime::NextDeadline() const {
  std::optional<long long> next;
  for (const Timer* t : timers_)
    if (Live(t) && (!next || *t->deadline() < *next)) next = t->deadline();
  return next;
}

std::int16_t Runtime::ShowCursor(bool show) {
  if (const std::optional<int> system = backend_.StepCursorCount(show)) {
    cursor_count_ = *system;
  } else {
    cursor_count_ += show ? 1 : -1;
    backend_.SetCursorVisible(cursor_count_ >= 0);
  }
  trace_.Emit("cursor", {{"show", show}, {"count", cursor_count_}});
  return static_cast<std::int16_t>(cursor_count_);
}

FileBytes Runtime::ReadTakingInput(const std::string& file, ByteSink& sink) {
  reader_.Start(file, kMaxPictureFileBytes, sink);
  // Input goes on while the file is read: what has come is handled at once (the same on every
  // run, as the read's speed decides nothing here), and what comes during a slow read within a
  // few milliseconds. An input that ends the run leaves the read behind, and nothing of it is
  // shown. Timers wait: the show's own time goes on only once the picture is there.
  try {
    for (;;) {
      while (auto ev = backend_.PollEvent()) Dispatch(*ev);
      if (reader_.Wait(kReadInputWatch)) return reader_.Take();
    }
  } catch (...) {
    if (!reader_.Ended()) reader_.Abandon();
    throw;
  }
}

Picture Runtime::LoadPicture(const std::string& path) {
  try {
    const std::string file = backend_.FindFile(path);
    Picture p;
    if (!file.empty()) {
      // Decoded as it is read: the file's bytes are never all in memory.
      BitmapStream stream;
      const FileBytes outcome = ReadTakingInput(file, stream);
      p = PictureFromStream(file, outcome, stream);
    }
    trace_.Emit("load", {{"path", path}, {"ok", true}});
    return p;
  } catch (const RuntimeError& e) {
    trace_.Emit("load", {{"path", path}, {"ok", false}, {"error", std::string(e.what())}});
    throw;
  } catch (const std::bad_alloc&) {
    trace_.Emit("load", {{"path", path}, {"ok", false}, {"error", std::string("out of memory")}});
    throw RuntimeError(err::kOutOfMemory, path + ": out of memory");
  }
}

void Runtime::MsgBox(const std::string& prompt) {
  // The box wants the pointer: the counter goes up until the cursor shows.
  while (cursor_count_ < 0) ShowCursor(true);
  trace_.Emit("msgbox", {{"text", prompt}});
  if (!backend_.CanShowDialogs()) {
    WriteErr(std::string(kMessageBoxCaption) + ": " + prompt + '\n');
    return;
  }
  PresentAll();
  const Form* owner = nullptr;
  for (const Form* f : forms_)
    if (f->window()) owner = f;
  const Size screen = backend_.ScreenSize();
  MessageBoxForm box(*this, prompt, owner ? owner->ClientRect() : Rect{0, 0, screen.w, screen.h},
                     owner ? owner->window() : std::nullopt);
  // The box is modal until it is gone, however the wait ends (the program may end inside it).
  const ScopedValue modal(modal_, &box);
  box.Show();
  while (box.loaded()) WaitEvents();
}

void Runtime::End(int status) { throw ProgramEnd{status, {}}; }

void Runtime::FormLoaded(Form* f) { forms_.push_back(f); }
void Runtime::FormUnloaded(Form* f) { std::erase(forms_, f); }
void Runtime::AddTimer(Timer* t) { timers_.push_back(t); }
void Runtime::RemoveTimer(Timer* t) { std::erase(timers_, t); }

void Runtime::PresentAll() {
  for (Form* f : forms_) f->Present();
}

void Runtime::Shutdown() {
  // Whatever way the program leaves, the cursor is left showing.
  while (cursor_count_ < 0) ShowCursor(true);
  backend_.Shutdown();
}

}  // namespace fjv::platform
