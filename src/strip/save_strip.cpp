#include "strip/save_strip.h"

// The saving work fills this in.
void SaveStrip() {}
