#pragma once
// The runtime speaks in the pixel layer's terms: its surfaces, rectangles, colours and the raster
// copy are the ones every form, control and backend uses.
#include "pixels/Color.h"
#include "pixels/DeviceContext.h"
#include "pixels/Rect.h"
#include "pixels/RectList.h"
#include "pixels/Surface.h"

namespace fjv::platform {

using pixels::BitBlt;
using pixels::Blue;
using pixels::Color;
using pixels::CopyObserver;
using pixels::DeviceContext;
using pixels::Green;
using pixels::kBlack;
using pixels::kGrey;
using pixels::kLightGrey;
using pixels::kWhite;
using pixels::Point;
using pixels::Rect;
using pixels::RectList;
using pixels::Red;
using pixels::Rgb;
using pixels::Size;
using pixels::SRCCOPY;
using pixels::Subtract;
using pixels::Surface;
using pixels::SurfaceDc;

}  // namespace fjv::platform
