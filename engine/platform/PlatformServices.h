#pragma once
// What engine::Platform does differently on each platform; one implementation per platform
// folder (desktop/PlatformServices.cpp, web/PlatformServices.cpp). Platform.cpp keeps what they
// share (link and folder checks, overrides, the data folder in use).

#include <string>

namespace engine::platform_services {

/// Hands an already checked http(s) link or absolute folder to the system's opener; "" when it
/// was started, else why not.
std::string OpenWithSystem(const std::string& linkOrFolder);
/// True when the device has a working network connection (no traffic is sent).
bool NetworkInterfaceUp();
/// Puts text on the system clipboard; false when there is none to use (no display).
bool SetSystemClipboard(const std::string& text);
/// The system clipboard's text; false when there is none to read.
bool GetSystemClipboard(std::string& text);
/// The per-user data folder when $OVERTAKE_DATA_DIR is not set.
std::string DefaultDataDirectory();
/// The platform lets the game close itself (Platform::CanQuit).
bool CanQuit();

}  // namespace engine::platform_services
