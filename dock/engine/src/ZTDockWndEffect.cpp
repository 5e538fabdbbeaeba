// The effect window and its host thread.
#include "engine/ZTDockWndEffect.h"

#include "brindle/ForeignImage.h"
#include "engine/WorkerWait.h"
#include "foundation/ThreadProc.h"
#include "foundation/ZTGuard.h"

ZTDockWndEffect::ZTDockWndEffect(tolvane::EffectDock* dock, ztlib::ZTMutex& lock)
    : dock(dock), lock(lock)
{
}

ZTDockWndEffect::~ZTDockWndEffect()
{
    // The effect thread uses this object and the plug-in's code until it ends.
    WaitForWorkers(kWorkerWaitMs);
    if (IsWindow())
        DestroyWindow();
}

bool ZTDockWndEffect::Create()
{
    HWND owner = dock ? dock->EffectOwnerWindow() : nullptr;
    RECT empty{};
    CLayeredWindow::Create(owner, empty, nullptr, WS_POPUP, WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    if (!IsWindow())
        return false;
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return true;
}

bool ZTDockWndEffect::LoadPlugin(const wchar_t* path)
{
    // The new library is loaded before the one held is freed: the behaviour page asks for the
    // chosen plug-in again each time it opens, and the library it holds then only gains and
    // loses a reference instead of being unloaded and mapped anew (which costs memory each time).
    HMODULE module = LoadLibraryW(path);
    plugin.Free();
    if (plugin.IsLoaded()) {
        // The library held could not be freed: it stays, and nothing new is taken.
        if (module)
            FreeLibrary(module);
    } else if (module) {
        plugin.Attach(module);
    }
    create = reinterpret_cast<EffectCreateFunction>(reinterpret_cast<void*>(plugin.GetProc(kEffectCreateExport)));
    nextStep = reinterpret_cast<EffectNextStepFunction>(reinterpret_cast<void*>(plugin.GetProc(kEffectNextStepExport)));
    destroy = reinterpret_cast<EffectDestroyFunction>(reinterpret_cast<void*>(plugin.GetProc(kEffectDestroyExport)));
    return HasPlugin();
}

void ZTDockWndEffect::StartEffect(tolvane::EffectItem* newItem)
{
    if (dock)
        dock->ClearWindowToActivate();
    if (busy.load()) {
        // One effect at a time: the running one keeps its item, this window just goes.
        if (newItem)
            newItem->HideWindow();
        return;
    }
    item = newItem;
    {
        ztlib::ZTGuard guard(lock);
        busy = 1;
    }
    auto* job = new Job{this, newItem, nullptr, create, nextStep, destroy};
    if (HasPlugin()) {
        // The thread's own reference keeps the code loaded whatever LoadPlugin does meanwhile.
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(create),
                           &job->module);
    }
    ++workers;
    if (!CThreadProc::StartSelfDeleting(HostThread, job, THREAD_PRIORITY_NORMAL)) {
        // No thread: finish as the host would without a plug-in.
        job->create = nullptr;
        HostThread(job);
    }
}

unsigned ZTDockWndEffect::HostThread(void* data)
{
    Job* job = static_cast<Job*>(data);
    ZTDockWndEffect* window = job->window;
    try {
        window->RunHost(*job);
    } catch (...) {
    }
    if (job->module)
        FreeLibrary(job->module);
    delete job;
    window->WorkerEnded();
    return 0;
}

void ZTDockWndEffect::RunHost(const Job& job)
{
    tolvane::EffectItem* target = job.item;
    bool first = true;
    if (job.create && job.nextStep && job.destroy && target) {
        const int edge = dock ? dock->EffectPosition() / 3 : 0;
        EffectHandle handle = job.create(target->EffectWindow(), target->EffectSnapshot(), edge, 0.0f);
        Gdiplus::Bitmap* frame = nullptr;
        BYTE alpha = 255;
        RECT rect{};
        float percent = 0.0f;
        int place[4] = {};
        target->EffectTarget(place);
        int result = job.nextStep(handle, &frame, &alpha, place, &rect, &percent);
        while (result == 1) {
            {
                ztlib::ZTGuard guard(lock);
                progress = percent;
            }
            if (frame)
                ShowFrame(rect, frame, alpha);
            if (first) {
                if (frame) {
                    if (IsWindow())
                        ShowWindow(SW_SHOWNA); // never takes the keyboard
                    visible = 1;
                }
                target->HideWindow();
                first = false;
            }
            // Frames come from the plug-in's allocator: released without its code.
            brindle::ReleaseForeignImage(frame);
            frame = nullptr;
            target->EffectTarget(place);
            result = job.nextStep(handle, &frame, &alpha, place, &rect, &percent);
        }
        brindle::ReleaseForeignImage(frame);
        job.destroy(handle);
    }
    if (first && target)
        target->HideWindow();
    item = nullptr;
    {
        ztlib::ZTGuard guard(lock);
        progress = 0.0f;
    }
    {
        ztlib::ZTGuard guard(lock);
        busy = 0;
    }
    if (dock)
        dock->EffectEnded();
}

void ZTDockWndEffect::ShowFrame(const RECT& rect, Gdiplus::Bitmap* frame, BYTE alpha)
{
    if (frameSink) {
        frameSink(rect, frame, alpha);
        return;
    }
    HBITMAP bitmap = nullptr;
    if (frame->GetHBITMAP(Gdiplus::Color(0, 0, 0, 0), &bitmap) != Gdiplus::Ok || !bitmap)
        return;
    HDC windowDc = ::GetDC(m_hWnd);
    HDC memoryDc = ::CreateCompatibleDC(windowDc);
    HGDIOBJ old = ::SelectObject(memoryDc, bitmap);
    frameBlend.SourceConstantAlpha = alpha;
    POINT position{rect.left, rect.top};
    SIZE size{std::abs(rect.right - rect.left), std::abs(rect.bottom - rect.top)};
    POINT source{0, 0};
    ::UpdateLayeredWindow(m_hWnd, nullptr, &position, &size, memoryDc, &source, 0, &frameBlend, ULW_ALPHA);
    ::SelectObject(memoryDc, old);
    ::DeleteDC(memoryDc);
    ::ReleaseDC(m_hWnd, windowDc);
    ::DeleteObject(bitmap);
}

bool ZTDockWndEffect::SetVisible(bool on)
{
    const bool was = visible.load() != 0;
    if (IsWindow())
        ShowWindow(on ? SW_SHOWNA : SW_HIDE);
    if (!on && was)
        SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
    visible = on ? 1 : 0;
    return was;
}

void ZTDockWndEffect::WorkerEnded()
{
    // The last touch of this object by the thread.
    --workers;
}

bool ZTDockWndEffect::WaitForWorkers(DWORD timeoutMs)
{
    return tolvane::WaitForWorkersPumping(workers, timeoutMs);
}
