#pragma once

#include "ui/CustomRenderCommand.h"

// The content updater's progress bar names the custom command and the
// custom-draw mix-in without the framework's namespace.
using CustomRenderCommand = zl::CustomRenderCommand;
using CustomDrawInterface = zl::CustomDrawInterface;
