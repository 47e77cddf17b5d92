#pragma once

#include "net/basic_sockstream.h"
#include "net/certificates.h"

// TLS over TCP, verifying the peer's chain and host name.
using ssl_sockstreambuf_device = basic_sockstreambuf_device<true>;
using ssl_sockstreambuf = basic_sockstreambuf<ssl_sockstreambuf_device>;
using ssl_sockstream = basic_sockstream<ssl_sockstreambuf_device>;
