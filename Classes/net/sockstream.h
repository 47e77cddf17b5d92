#pragma once

#include "net/basic_sockstream.h"

// Plain TCP: the device, its stream buffer and the stream.
using sockstreambuf_device = basic_sockstreambuf_device<false>;
using sockstreambuf = basic_sockstreambuf<sockstreambuf_device>;
using sockstream = basic_sockstream<sockstreambuf_device>;
