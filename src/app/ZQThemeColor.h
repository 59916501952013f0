#pragma once
// The screens' named colours moved to widgets/ui/ZQAppStyle.h; this header is left for the
// chapter lists, detail screens and book and announcer rows that still include it, until
// they include that one.
#include "widgets/ui/ZQAppStyle.h"
