// Stands in for the miniature view until its window classes join the program: the view
// "ends" at once, which closes the progress popup and frees the activation.
#include "ViewRunner.h"

void RunMiniatureView(const ViewRequest& request)
{
    request.progress->store(10000);
    request.running->store(false);
}
