#pragma once
// Network B's listener interfaces and error kinds. A listener that is destroyed is never
// called again (pending callbacks to it are dropped), so components may implement them.

#include <memory>
#include <string>

namespace engine::netb {

enum class InitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class LoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class ShowError { NotInitialized, NotReady, VideoPlayerError, InvalidArgument, NoConnection, AlreadyShowing, InternalError };
enum class ShowCompletionState { Skipped, Completed, Unknown };

/// Upper-case names as the network reports them ("NO_FILL", "NOT_READY", ...).
const char* ToString(InitializationError e);
const char* ToString(LoadError e);
const char* ToString(ShowError e);
const char* ToString(ShowCompletionState s);

/// Liveness shared with pending callbacks: they hold a weak view and skip a dead listener.
class ListenerLife {
public:
    ListenerLife() = default;
    ListenerLife(const ListenerLife&) : life_(std::make_shared<int>(0)) {}
    ListenerLife& operator=(const ListenerLife&) { return *this; }
    std::weak_ptr<int> Watch() const { return life_; }

private:
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class InitializationListener {
public:
    virtual ~InitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
    ListenerLife initializationListenerLife;
};

class LoadListener {
public:
    virtual ~LoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, LoadError error, const std::string& message) = 0;
    ListenerLife loadListenerLife;
};

class ShowListener {
public:
    virtual ~ShowListener() = default;
    virtual void OnShowFailure(const std::string& placementId, ShowError error, const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
    ListenerLife showListenerLife;
};

}  // namespace engine::netb
