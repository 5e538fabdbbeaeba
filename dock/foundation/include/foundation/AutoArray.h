// Owner of one array allocated with new[]; frees it with delete[] so that the elements'
// destructors run.
#pragma once

namespace ztlib {

template <class T>
class a_auto_ptr {
public:
    explicit a_auto_ptr(T* array = nullptr) : array(array) {}
    virtual ~a_auto_ptr() { delete[] array; }

    // A copy would free the array twice.
    a_auto_ptr(const a_auto_ptr&) = delete;
    a_auto_ptr& operator=(const a_auto_ptr&) = delete;

    T* get() const { return array; }
    T& operator[](int index) const { return array[index]; }
    operator T*() const { return array; }

    // Frees the current array and takes the new one.
    void reset(T* newArray = nullptr)
    {
        if (newArray != array) {
            delete[] array;
            array = newArray;
        }
    }

    // Gives up ownership without freeing.
    T* release()
    {
        T* old = array;
        array = nullptr;
        return old;
    }

private:
    T* array;
};

} // namespace ztlib
