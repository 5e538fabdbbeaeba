// Requests that hand the dock window a pointer (a label, a path, a record on the sender's
// stack) mean something only when they come from the dock's own process: the docklets that
// send them through Brindle and the dock's dialogs run there. Any program may send the dock
// window a message, and nothing in a sent message tells the receiver which process sent it
// (InSendMessageEx says only whether it came from another thread; a posted message looks like
// one from the window's own thread). So every sender in the dock's process announces each such
// request, for the length of the call, in the process's own atom table (AddAtomW, not the
// global one), which no other process can write. The dock window acts on a pointer only when
// its request was announced. Header-only: Brindle, the dock and its dialogs share it.
#pragma once

#include <windows.h>

#include <cwchar>

namespace brindle {

// The atom name of one request: the message and the pointer it carries.
inline void DockRequestName(UINT message, LPARAM lParam, wchar_t (&name)[64]) {
    std::swprintf(name, 64, L"Tolvane.DockRequest.%X.%llX", message,
                  static_cast<unsigned long long>(static_cast<ULONG_PTR>(lParam)));
}

// Announces one request from this process while it lives. Two identical requests at once
// (two threads with the same pointer) count the atom twice, so each keeps its own.
class AnnouncedDockRequest {
public:
    AnnouncedDockRequest(UINT message, LPARAM lParam) {
        wchar_t name[64];
        DockRequestName(message, lParam, name);
        atom_ = AddAtomW(name);
    }
    ~AnnouncedDockRequest() {
        if (atom_)
            DeleteAtom(atom_);
    }
    AnnouncedDockRequest(const AnnouncedDockRequest&) = delete;
    AnnouncedDockRequest& operator=(const AnnouncedDockRequest&) = delete;

private:
    ATOM atom_ = 0;
};

// Whether a sender in this process announced the request now being handled.
inline bool IsAnnouncedDockRequest(UINT message, LPARAM lParam) {
    wchar_t name[64];
    DockRequestName(message, lParam, name);
    return FindAtomW(name) != 0;
}

// Sends the dock window a request whose lParam is a pointer, announced for the call.
inline LRESULT SendDockRequest(HWND dock, UINT message, WPARAM wParam, LPARAM lParam) {
    AnnouncedDockRequest announced(message, lParam);
    return SendMessageW(dock, message, wParam, lParam);
}

}  // namespace brindle
