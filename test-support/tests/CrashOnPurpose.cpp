// A program that dies of a page fault as soon as it starts, for the test that a test
// program's crash ends with a report instead of waiting for someone to answer a dialog.
#include <cstdio>

int main()
{
    std::puts("crashing on purpose");
    std::fflush(stdout);
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return 0;
}
