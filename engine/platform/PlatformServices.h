#pragma once
// What engine::Platform does differently on each platform; one implementation per platform
// folder (desktop/PlatformServices.cpp, web/PlatformServices.cpp). Platform.cpp keeps what they
// share (link checks, overrides).

#include <string>

namespace engine::platform_services {

/// Opens an already checked http(s) link in the platform's browser; false when it could not.
bool OpenInBrowser(const std::string& url);
/// True when the device has a working network connection (no traffic is sent).
bool NetworkInterfaceUp();
/// The per-user data folder when $OVERTAKE_DATA_DIR is not set.
std::string DefaultDataDirectory();

}  // namespace engine::platform_services
