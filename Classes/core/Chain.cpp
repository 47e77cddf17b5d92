/*
 * The caller waits until the task returns, and its exceptions reach the caller.
 */
#include "core/Chain.h"

void runBackgroundTask(const boost::function<void()>& task) { task(); }
