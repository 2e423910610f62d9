#pragma once
// The page around the program, as the backend reaches it: the canvas, the input the page has
// queued, the page's clock, and a wait that gives the browser back its turn. The page's own side
// is page.js; under Node there is no page, and none of this but Present() is called.
#include <optional>
#include <string>

#include "platform/machine/Backend.h"

namespace fjv::platform::web {

// True in a page that loaded page.js, false under Node.
bool HavePage();
// The canvas, in pixels: the screen as the program sees it.
Point CanvasSize();
// Milliseconds on the page's monotonic clock.
double PageNow();
// Starts taking the page's input into the queue, and stops.
void AttachInput();
void DetachInput();
// The oldest queued input (its window still unset), without waiting.
std::optional<InputEvent> NextInput();
bool InputQueued();
// Gives the browser its turn until `until` on PageNow's clock (may be a little before) or until
// input arrives; without `until`, until input arrives. The program's state stays as it is
// meanwhile (the wait unwinds and rewinds it).
void Wait(std::optional<double> until);
// Puts `w` x `h` pixels of RGBA bytes on the canvas at (x, y).
void PutPixels(const unsigned char* rgba, int x, int y, int w, int h);
void ShowCursor(bool visible);
// The folder the program lives in: the page's files in memory, or under Node the folder of the
// script that was run.
std::string ProgramFolder();

}  // namespace fjv::platform::web
