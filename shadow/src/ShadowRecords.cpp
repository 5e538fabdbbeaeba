// Shadow records, their edge windows and the layout step.
#include "ShadowRecords.h"

#include <cstring>

#include "EdgeBuffer.h"
#include "EdgeOwner.h"
#include "Seams.h"
#include "ShadowGeometry.h"

namespace {

const char kEdgeClass[] = "SorvelEdgeClass";

bool IsPreview(HWND target) { return target && target == g_state.previewWindow; }

// The taskbar's edges sit in the desktop only while the desktop window exists;
// otherwise they are topmost and follow the taskbar.
bool TaskbarEdgesInDesktop(const ShadowRecord& record) {
    return record.kind == KIND_TASKBAR && g_settings.dropToBackground && FindDesktopWindow();
}

// A null window handle marks an edge as absent everywhere here, so it is cleared to let
// ConfigureShadow create the edge again.
void DestroyEdge(ShadowEdge& edge) {
    if (edge.window)
        DestroyWindow(edge.window);
    edge.window = nullptr;
    ReleaseEdgeBuffer(edge);
}

}  // namespace

// A free slot has a null target, so FindShadow(nullptr) returns the first free index, or -1 when
// the table is full.
int FindShadow(HWND target) {
    for (int i = 0; i < kShadowCapacity; ++i) {
        if (g_shadows[i].target == target)
            return i;
    }
    return -1;
}

// Takes the first free record and returns -1 when there is none. It does not look for an existing
// record of the target, so callers ask FindShadow first. Fields not set here rely on ClearShadow
// having zeroed the slot.
int AllocateShadow(HWND target, int active, int kind, int fixedInner) {
    int index = FindShadow(nullptr);
    if (index < 0)
        return -1;
    ShadowRecord& record = g_shadows[index];
    record.target = target;
    record.kind = kind;
    record.currentAlpha = 255;
    record.fading = 0;
    record.pulsing = 0;
    // Target and kind must be set by now: ConfigureShadow picks the settings by the target and
    // creates the edges by the kind.
    ConfigureShadow(index, active, kind == KIND_TASKBAR ? GetDesktopWindow() : nullptr, fixedInner);
    return index;
}

// Copies a look into the record and creates or destroys edge windows to match. It can be called
// again at any time, but the owner counts only for edges created in that call; existing ones keep
// theirs. Nothing is painted or moved here, so LayoutShadow has to follow for the change to be
// seen.
void ConfigureShadow(int index, int active, HWND owner, int fixedInner) {
    if (!IsShadowIndex(index))
        return;
    ShadowRecord& record = g_shadows[index];
    const ShadowLook* look;
    int inner;
    // The preview follows the sheet's unsaved copy and the set being edited there; the active
    // argument has no effect on it.
    if (IsPreview(record.target)) {
        look = g_state.editedSetActive ? &g_sheetSettings.active : &g_sheetSettings.inactive;
        inner = g_sheetSettings.innerOffset;
    } else {
        look = active ? &g_settings.active : &g_settings.inactive;
        inner = g_settings.innerOffset;
    }
    record.inner = fixedInner ? 0 : inner;
    record.alpha = look->alpha;
    // The colour holds red in its lowest byte: 0x102030 gives red 48, green 32, blue 16.
    record.red = static_cast<BYTE>(look->color & 0xFF);
    record.green = static_cast<BYTE>((look->color >> 8) & 0xFF);
    record.blue = static_cast<BYTE>((look->color >> 16) & 0xFF);
    record.edges[EDGE_LEFT].offset = look->leftOffset;
    record.edges[EDGE_RIGHT].offset = look->rightOffset;
    record.edges[EDGE_BOTTOM].offset = look->bottomOffset;
    record.edges[EDGE_TOP].offset = look->topOffset;
    // The new offsets must be in the record before this. If LEFT goes to 0 with an inner offset of
    // 0, its window and buffer are destroyed; at 1 it is created again. A failed creation leaves
    // null, which the layout skips and the next call retries.
    EdgeOffsets offsets = RecordOffsets(record);
    for (int edge = 0; edge < 4; ++edge) {
        ShadowEdge& shadowEdge = record.edges[edge];
        bool exists = EdgeExists(edge, offsets);
        if (exists && !shadowEdge.window)
            shadowEdge.window = CreateEdgeWindow(owner, record.kind);
        else if (!exists && shadowEdge.window)
            DestroyEdge(shadowEdge);
    }
}

HWND CreateEdgeWindow(HWND owner, int kind) {
    // An edge without an owner of its own (the desktop window is none) gets the hidden
    // one, which keeps it off the taskbar (EdgeOwner.h).
    if (!owner || owner == GetDesktopWindow())
        owner = EdgeOwnerWindow();
    // Layered is required by UpdateLayeredWindow, and together with transparent it lets mouse
    // clicks fall through to the windows below. The edge is created hidden at a token size;
    // LayoutShadow shows it and PushEdge gives it its real place and size.
    HWND edge = CreateWindowExA(WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT, kEdgeClass,
                                "", WS_POPUP, 1, 1, 1, 1, owner, nullptr, g_state.instance, nullptr);
    if (!edge)
        return nullptr;
    // The marker lets window searches recognise the edge as the program's own, as the taskbar
    // mover does.
    SetWindowLongPtrA(edge, GWLP_USERDATA, static_cast<LONG_PTR>(kOwnWindowMarker));
    if (kind == KIND_TASKBAR) {
        HWND desktop = g_settings.dropToBackground ? FindDesktopWindow() : nullptr;
        if (desktop)
            SetParent(edge, desktop);
        else
            SetWindowPos(edge, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    }
    return edge;
}

// With a position or size it sends the buffer's picture along; with neither it changes only the
// constant alpha, which is what a fade step needs.
BOOL PushEdge(int edge, int index, const POINT* position, const SIZE* size) {
    if (!IsShadowIndex(index))
        return FALSE;
    ShadowEdge& shadowEdge = g_shadows[index].edges[edge];
    if (!shadowEdge.window)
        return FALSE;
    // The constant alpha scales the alpha of each pixel: at 128, a pixel of alpha 200 shows with
    // about 100.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(g_shadows[index].currentAlpha & 0xFF), AC_SRC_ALPHA};
    // A change of the constant alpha alone gives the edge's picture again at the place
    // and size it was last given: an update without a source is not honoured everywhere
    // (Wine accepts and ignores it, so a fade would stay at its first step).
    POINT shownAt;
    SIZE shownSize;
    if (!position && !size && shadowEdge.memoryDC) {
        RECT rect;
        // The window must fit in the buffer, or the update would read beyond the picture. A window
        // 300 high with a buffer of 200 takes the update without a source below.
        if (GetWindowRect(shadowEdge.window, &rect) && rect.right - rect.left <= shadowEdge.width &&
            rect.bottom - rect.top <= shadowEdge.height) {
            shownAt = POINT{rect.left, rect.top};
            shownSize = SIZE{rect.right - rect.left, rect.bottom - rect.top};
            position = &shownAt;
            size = &shownSize;
        }
    }
    if (!position && !size)
        return UpdateLayeredWindow(shadowEdge.window, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &blend,
                                   ULW_ALPHA);
    if (!shadowEdge.memoryDC)
        return FALSE;
    POINT origin{0, 0};
    HDC screen = GetDC(nullptr);
    BOOL done = UpdateLayeredWindow(shadowEdge.window, screen, const_cast<POINT*>(position),
                                    const_cast<SIZE*>(size), shadowEdge.memoryDC, &origin, 0, &blend, ULW_ALPHA);
    ReleaseDC(nullptr, screen);
    return done;
}

// Without a source the window keeps its picture and size, so no buffer is needed and no pixels are
// copied.
BOOL MoveEdge(int edge, int index, POINT position) {
    if (!IsShadowIndex(index))
        return FALSE;
    ShadowEdge& shadowEdge = g_shadows[index].edges[edge];
    if (!shadowEdge.window)
        return FALSE;
    BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(g_shadows[index].currentAlpha & 0xFF), AC_SRC_ALPHA};
    return UpdateLayeredWindow(shadowEdge.window, nullptr, &position, nullptr, nullptr, nullptr, 0, &blend,
                               ULW_ALPHA);
}

// Compares with the size the window has now, so it must be asked before PushEdge resizes it. A
// target dragged without resizing passes for its edges; one widened from 200 to 220 fails for TOP
// and BOTTOM, whose width includes the target's.
bool EdgeKeepsItsPicture(int edge, int index, SIZE size) {
    if (!IsShadowIndex(index))
        return false;
    const ShadowEdge& shadowEdge = g_shadows[index].edges[edge];
    RECT from;
    if (!shadowEdge.window || !shadowEdge.memoryDC || !GetWindowRect(shadowEdge.window, &from))
        return false;
    return from.right - from.left == size.cx && from.bottom - from.top == size.cy && size.cx <= shadowEdge.width &&
           size.cy <= shadowEdge.height;
}

// Brings the edges in line with the target's present rectangle. Visibility and window order go
// through one deferred batch, place, size and picture through UpdateLayeredWindow. With all four
// switches 0 it still puts the edges back behind their target.
void LayoutShadow(int index, int show, int hide, int move, int repaint) {
    if (!IsShadowIndex(index) || !g_shadows[index].target)
        return;
    ShadowRecord& record = g_shadows[index];
    RECT target{};
    // A target that died before its event arrived counts as too small: its edges hide.
    bool alive = GetWindowRect(record.target, &target);
    int w = target.right - target.left, h = target.bottom - target.top;
    // A maximized window casts no shadow: its bands would lie beyond the screen's edges,
    // over the taskbar and on the screens beside. Every step that would show them (a
    // rebuild of all shadows, a change of its place in the window order) hides them
    // instead, until the window is restored.
    bool maximized = alive && record.kind == KIND_WINDOW && IsZoomed(record.target);
    if (!alive || maximized || w < 16 || h < 16) {
        show = 0;
        hide = 1;
        move = 0;
        repaint = 0;
    }
    // These flags make the batch ignore the coordinates passed to it; they take effect only
    // through PushEdge or MoveEdge.
    UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE;
    if (hide)
        flags |= SWP_HIDEWINDOW;
    if (show)
        flags |= SWP_SHOWWINDOW;
    // A hidden target overrides a request to show. The order is left alone too, since a dead
    // target cannot serve as the window to insert after.
    if (!alive || !IsWindowVisible(record.target))
        flags = (flags & ~SWP_SHOWWINDOW) | SWP_HIDEWINDOW | SWP_NOZORDER;
    // Inserting after the target puts an edge directly behind it. Edges that are children of the
    // desktop window are ordered among its children instead, where the taskbar is no sibling.
    HWND insertAfter = TaskbarEdgesInDesktop(record) ? HWND_TOP : record.target;

    EdgeRect rects[4];
    ComputeEdgeRects(target.left, target.top, w, h, RecordOffsets(record), rects);
    static const int kOrder[4] = {EDGE_TOP, EDGE_LEFT, EDGE_RIGHT, EDGE_BOTTOM};

    HDWP positions = BeginDeferWindowPos(4);
    for (int edge : kOrder) {
        ShadowEdge& shadowEdge = record.edges[edge];
        // DeferWindowPos returns null on failure and the batch is then lost, so the remaining
        // edges are passed over and EndDeferWindowPos is not called.
        if (!shadowEdge.window || !positions)
            continue;
        UINT edgeFlags = flags;
        // An edge without area hides alone while the others may show.
        if (!EdgeHasArea(rects[edge]))
            edgeFlags = (edgeFlags & ~SWP_SHOWWINDOW) | SWP_HIDEWINDOW;
        const EdgeRect& r = rects[edge];
        positions = DeferWindowPos(positions, shadowEdge.window, insertAfter, r.x, r.y, r.width, r.height, edgeFlags);
    }
    if (repaint || move) {
        for (int edge : kOrder) {
            const EdgeRect& r = rects[edge];
            if (!record.edges[edge].window || !EdgeHasArea(r))
                continue;
            if (repaint) {
                // The buffer has to fit the new size before the edge is painted into it, and the
                // painting has to be done before PushEdge sends it.
                PrepareEdgeBuffer(edge, index, r.width, r.height);
                switch (edge) {
                case EDGE_TOP:
                    PaintTopEdge(index, r.width, r.height, record.kind == KIND_MENU || record.kind == KIND_TASKBAR);
                    break;
                case EDGE_LEFT:
                    PaintLeftEdge(index, r.width, r.height);
                    break;
                case EDGE_RIGHT:
                    PaintRightEdge(index, r.width, r.height);
                    break;
                default:
                    PaintBottomEdge(index, r.width, r.height);
                    break;
                }
            }
            POINT position{r.x, r.y};
            SIZE size{r.width, r.height};
            // A move that keeps the edge's size leaves its picture as it is.
            if (!repaint && EdgeKeepsItsPicture(edge, index, size))
                MoveEdge(edge, index, position);
            else
                PushEdge(edge, index, &position, &size);
        }
    }
    // The batch is applied last, so an edge that comes into view already has its new picture and
    // place.
    if (positions)
        EndDeferWindowPos(positions);
}

// Must run before ClearShadow, which would wipe the handles and leave the windows and buffers
// behind.
void ReleaseShadowEdges(int index) {
    if (!IsShadowIndex(index))
        return;
    for (ShadowEdge& edge : g_shadows[index].edges) {
        if (edge.window)
            DestroyEdge(edge);
    }
}

void ClearShadow(int index) {
    // Zeroing also nulls the target, which frees the slot for AllocateShadow.
    if (IsShadowIndex(index))
        memset(&g_shadows[index], 0, sizeof g_shadows[index]);
}

// Has to succeed before the first edge is created. A class registered earlier counts as success,
// so a second call does no harm.
bool RegisterEdgeWindowClass(HINSTANCE instance) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kEdgeClass;
    return RegisterClassA(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
