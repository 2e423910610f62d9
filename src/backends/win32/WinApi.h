#pragma once
// Windows' own headers for this backend. Included after the program's headers: GDI defines
// SRCCOPY as a macro, which would rewrite our constant of that name; and USER's MessageBox macro
// would rename the backend's function of that name.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef MessageBox
