/*
 * Holds the program's one state record, hands it out by reference and looks zones up in it by
 * gadget.
 */
#include "app/app_state.h"

namespace {
AppState g_state;
}

AppState& State()
{
    return g_state;
}

void ResetState()
{
    // Assigned in place, so references from State() stay valid and see the initial values.
    g_state = AppState{};
}

int ZoneOfGadget(int gadget)
{
    // Zones without a gadget hold kNoGadget too, so the scan would match the first of them.
    if (gadget == kNoGadget)
        return 0;
    for (int zone = 1; zone <= g_state.ZoneCount; ++zone) {
        if (g_state.zones[zone].gadget == gadget)
            return zone;
    }
    return 0;
}
