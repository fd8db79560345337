// Compiles the signal catalogue on its own so a broken payload type shows up here first.
#include "game/Core/Signals.h"
