#pragma once
// The dialog controls: a push button, a text label, an image and a rectangle shape.
#include "platform/CommandButton.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Shape.h"
