#pragma once

// Privacy permissions. Linux asks no permission for screen grabs, cameras, microphones or
// global input, so this is a stand-in: every kind is granted (0) unless a test or the
// RV_NATIVE_PRIVACY variable says otherwise. Requests return at once; a scripted reaction
// changes the status later on the GUI thread, the way a user's answer would arrive.

#include <map>
#include <mutex>
#include <string>

namespace Korvel::Util
{
// Permission kinds: 2 accessibility, 3 camera, 4 microphone, 5 screen recording; 0 and 1
// are polled as well; 6 is input monitoring.
enum PrivacyType : int
{
};

// 0 granted, 2 not determined yet, anything else refused.
enum AccessStatus : int
{
};

AccessStatus IsPrivacyAccessGranted(PrivacyType type);
bool RequestPrivacyAccess(PrivacyType type);
int GetAXAPIAccessStatus();
int GetIOHIDAccessStatus();
void SetPrivacyStatusForTests(PrivacyType type, AccessStatus status);
}

namespace Native
{
constexpr int kPrivacyAccessibility = 2;
constexpr int kPrivacyCamera = 3;
constexpr int kPrivacyMicrophone = 4;
constexpr int kPrivacyScreenRecording = 5;
constexpr int kPrivacyInputMonitoring = 6;

constexpr int kAccessGranted = 0;
constexpr int kAccessRefused = 1;
constexpr int kAccessNotDetermined = 2;

// Process-wide, mutex-guarded store of the stand-in statuses.
class PrivacyStore
{
public:
    // What a request does to the status of its kind.
    enum class Reaction
    {
        None,
        Grant,
        Refuse,
        StayUndecided
    };

    static PrivacyStore& Instance();

    int Status(int type) const;
    void Set(int type, int status);
    // Counts the request and, when a reaction is scripted, applies it `delayMs` later on the
    // GUI thread (at once when there is no application object). Always true.
    bool Request(int type);
    void SetRequestReaction(int type, Reaction reaction, int delayMs);
    int RequestCount(int type) const;
    // Records that the settings page of `type` was asked for; nothing can be opened here.
    void OpenSettings(int type);
    int OpenSettingsCount(int type) const;
    // Back to "everything granted, no requests, no reactions".
    void Reset();
    // Applies a list such as "5=2,4=1"; malformed entries are skipped.
    void ApplyOverrides(const std::string& text);

private:
    PrivacyStore() = default;
    void Apply(int type, Reaction reaction);

    struct Script
    {
        Reaction reaction = Reaction::None;
        int delayMs = 0;
    };

    mutable std::mutex m_mutex;
    std::map<int, int> m_status;
    std::map<int, int> m_requests;
    std::map<int, int> m_openedSettings;
    std::map<int, Script> m_scripts;
};

void OpenPrivacySettings(int type);
}
