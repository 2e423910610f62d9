#pragma once
// The dialog controls: a push button, a text label, an image and a rectangle shape.
#include "platform/forms/CommandButton.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Shape.h"
