// COM smart pointers: CComPtr<T> holds one reference on an interface and releases it;
// CComQIPtr<T> fills itself by asking any interface for T.
#pragma once

#include <objbase.h>
#include <unknwn.h>

// Keeps a COM reference count in step with the lifetime of a C++ object. Construction from a
// pointer and copying add a reference, moves and Swap only transfer one, and the destructor gives
// it back through Release. Assignment builds a temporary and swaps with it, so the old reference
// leaves with the temporary. The derived template reuses this storage and differs in how it
// obtains the pointer, through QueryInterface.
template <class T>
class CComPtr
{
public:
    CComPtr() noexcept = default;
    CComPtr(T* pointer) noexcept : p(pointer) { AddRefIfAny(); }
    CComPtr(const CComPtr& other) noexcept : p(other.p) { AddRefIfAny(); }
    CComPtr(CComPtr&& other) noexcept : p(other.p) { other.p = nullptr; }
    ~CComPtr() { Release(); }

    CComPtr& operator=(T* pointer) noexcept
    {
        if (pointer != p) {
            // The temporary adds its reference before the old one is dropped, which matters when
            // the old object keeps the new one alive.
            CComPtr(pointer).Swap(*this);
        }
        return *this;
    }
    CComPtr& operator=(const CComPtr& other) noexcept { return *this = other.p; }
    CComPtr& operator=(CComPtr&& other) noexcept
    {
        CComPtr(static_cast<CComPtr&&>(other)).Swap(*this);
        return *this;
    }

    operator T*() const noexcept { return p; }
    T& operator*() const noexcept { return *p; }
    T* operator->() const noexcept { return p; }
    bool operator!() const noexcept { return p == nullptr; }
    // For functions that hand out a new reference; whatever was held is released first.
    T** operator&() noexcept
    {
        Release();
        return &p;
    }

    void Release() noexcept
    {
        T* old = p;
        if (old) {
            // Cleared before the call, so code that re-enters through the object's destruction
            // finds this pointer empty and cannot release twice.
            p = nullptr;
            old->Release();
        }
    }
    // Takes over a reference without adding one.
    void Attach(T* pointer) noexcept
    {
        Release();
        p = pointer;
    }
    // Hands the reference to the caller.
    T* Detach() noexcept
    {
        T* old = p;
        p = nullptr;
        return old;
    }
    // The caller must release what it receives; an empty pointer still gives S_OK, with null in
    // the target.
    HRESULT CopyTo(T** target) const noexcept
    {
        if (!target) {
            return E_POINTER;
        }
        *target = p;
        if (p) {
            p->AddRef();
        }
        return S_OK;
    }
    template <class Q>
    HRESULT QueryInterface(Q** target) const noexcept
    {
        if (!p) {
            // The target is left unwritten on this path.
            return E_POINTER;
        }
        return p->QueryInterface(__uuidof(Q), reinterpret_cast<void**>(target));
    }
    HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer = nullptr,
                             DWORD context = CLSCTX_ALL) noexcept
    {
        // The creation call writes straight into p, so a reference still held there would leak.
        Release();
        return ::CoCreateInstance(classId, outer, context, __uuidof(T), reinterpret_cast<void**>(&p));
    }
    void Swap(CComPtr& other) noexcept
    {
        T* mine = p;
        p = other.p;
        other.p = mine;
    }

    T* p = nullptr;

private:
    void AddRefIfAny() noexcept
    {
        if (p) {
            p->AddRef();
        }
    }
};

template <class T>
class CComQIPtr : public CComPtr<T>
{
public:
    CComQIPtr() noexcept = default;
    CComQIPtr(T* pointer) noexcept : CComPtr<T>(pointer) {}
    CComQIPtr(const CComQIPtr& other) noexcept : CComPtr<T>(other.p) {}
    // Asks the other object for T; stays empty when it does not offer it.
    CComQIPtr(IUnknown* other) noexcept { Query(other); }

    CComQIPtr& operator=(T* pointer) noexcept
    {
        CComPtr<T>::operator=(pointer);
        return *this;
    }
    CComQIPtr& operator=(const CComQIPtr& other) noexcept
    {
        CComPtr<T>::operator=(other.p);
        return *this;
    }
    CComQIPtr& operator=(IUnknown* other) noexcept
    {
        // The query runs before the old reference goes; if T is not offered, this pointer ends up
        // empty.
        CComQIPtr fresh(other);
        this->Swap(fresh);
        return *this;
    }

private:
    // Overwrites p without releasing it, so it must run only on an empty pointer, as in the
    // constructor.
    void Query(IUnknown* other) noexcept
    {
        if (other) {
            other->QueryInterface(__uuidof(T), reinterpret_cast<void**>(&this->p));
        }
    }
};
