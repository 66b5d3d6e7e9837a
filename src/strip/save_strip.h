#pragma once

// The Save command: asks for a name and a type, composes the strip and writes it.
void SaveStrip();
