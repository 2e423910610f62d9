#pragma once
// The dialog frame of the program's own era, for displays where nobody else draws one: a grey
// border with a dark outline around the client area and a navy caption bar with the title in
// white. Its widths are kDialogFrame's.
#include <memory>
#include <string>

#include "platform/machine/Pixels.h"
#include "platform/machine/Text.h"

namespace fjv::platform {

// The font of the caption's title.
std::unique_ptr<Font> OpenCaptionFont(TextRasteriser& text);

// Draws, inside `clip`, the frame around `client`, which lies in `target` at `client`'s place.
// `font` may be null (the title then stays undrawn).
void DrawEraFrame(Surface& target, const Rect& client, const std::string& title, const Font* font, const Rect& clip);

// The caption bar of the frame around `client` (where a drag moves the window).
Rect EraCaption(const Rect& client);

}  // namespace fjv::platform
