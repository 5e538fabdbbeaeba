// The docklet host interface that the dock program exports by name for first-kind
// docklets (WINAPI, 8-bit text in the system code page). A docklet names itself by its
// docklet window; the dock finds the item owning that window.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <functional>

extern "C" {

BOOL WINAPI DockletIsVisible(HWND window);
BOOL WINAPI DockletGetRect(HWND window, RECT* out);
void WINAPI DockletSetImageOverlay(HWND window, Gdiplus::Image* overlay, BOOL autoDelete);
int WINAPI DockletLockMouseEffect(HWND window, BOOL lock);
void WINAPI DockletDoAttentionAnimation(HWND window);
void WINAPI DockletDefaultConfigDialog(HWND window);
int WINAPI DockletQueryDockEdge(HWND window);
int WINAPI DockletSetDockEdge(HWND window, int edge);
int WINAPI DockletQueryDockAlign(HWND window);
int WINAPI DockletSetDockAlign(HWND window, int align);
const char* WINAPI TolvaneGetVersion();
BOOL WINAPI DockletSetIndicator(HWND window, BOOL on);
int WINAPI DockletGetRootFolder(HWND window, char* out);
int WINAPI DockletGetLabel(HWND window, char* out);
int WINAPI DockletSetLabel(HWND window, const char* label);
Gdiplus::Bitmap* WINAPI DockletLoadGDIPlusImage(const char* path);
void WINAPI DockletSetImage(HWND window, Gdiplus::Image* picture, BOOL autoDelete);
void WINAPI DockletSetImageFile(HWND window, const char* path);
void WINAPI DockletGetRelativeFolder(HWND window, char* out);
BOOL WINAPI DockletBrowseForImage(HWND window, char* out, LPARAM unused);

} // extern "C"

namespace tolvane {

// How pictures a docklet hands over with autoDelete are released: through GDI+'s flat API,
// never through the docklet's virtual destructor. Tests count the releases.
using ForeignImageRelease = std::function<void(Gdiplus::Image*)>;
void SetForeignImageRelease(ForeignImageRelease release);

} // namespace tolvane
