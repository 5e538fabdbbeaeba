// The one instance of each process-wide value of the shadow tool.
#include "State.h"

#include <cstring>

// Holds the storage behind the tool's process-wide values and the routine that puts the program
// state back to its start-up values. The reset also empties the shadow table and the menu-fade
// slots, but leaves both settings copies as they are.
ShadowSettings g_settings;
ShadowSettings g_sheetSettings;
ProgramState g_state;
ShadowRecord g_shadows[kShadowCapacity];
MenuFadeSlot g_menuFades[kMenuFadeSlots];

void ResetProgramState() {
    g_state.mainWindow = nullptr;
    g_state.trayIcons[0] = g_state.trayIcons[1] = nullptr;
    g_state.hookMessagesEnabled = 1;
    g_state.previewWindow = nullptr;
    // -1 stands for no record, because 0 is a valid index into g_shadows.
    g_state.previewRecord = -1;
    g_state.settingsSheet = nullptr;
    g_state.savedMenuAnimation = -1;
    g_state.effectsOn = 1;
    g_state.settingsSheetOpen = 0;
    g_state.languageDialogOpen = 0;
    g_state.aboutWindow = nullptr;
    g_state.editedSetActive = 1;
    g_state.taskbarCurrentAlpha = 255;
    memset(g_shadows, 0, sizeof g_shadows);
    memset(g_menuFades, 0, sizeof g_menuFades);
}
