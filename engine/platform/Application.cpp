/*
 * Keeps the single application object reachable, forwards the host's launch and background events
 * to the game's hooks, and works out the user's language. The constructor registers the object
 * that sharedApplication returns. The mInBackground flag pairs the two background calls, so a
 * repeated report from the host does not run a hook twice.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
Application* gApplication = nullptr;

struct LanguageCode {
    const char* code;
    LanguageType language;
};

constexpr LanguageCode kLanguageCodes[] = {
    {"en", eLanguageEnglish},  {"zh", eLanguageChinese},   {"fr", eLanguageFrench},
    {"it", eLanguageItalian},  {"de", eLanguageGerman},    {"es", eLanguageSpanish},
    {"nl", eLanguageDutch},    {"ru", eLanguageRussian},   {"ko", eLanguageKorean},
    {"ja", eLanguageJapanese}, {"hu", eLanguageHungarian}, {"pt", eLanguagePortuguese},
    {"ar", eLanguageArabic},   {"sl", eLanguageSlovenian}, {"hr", eLanguageCroatian},
    {"sr", eLanguageSerbian},  {"pl", eLanguagePolish},    {"cs", eLanguageCzech},
};
} // namespace

Application::Application()
{
    ENGINE_ASSERT(!gApplication, "Application: a second application object");
    gApplication = this;
}

Application::~Application()
{
    // Only the registered object clears the pointer.
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::sharedApplication()
{
    return gApplication;
}

// Returns as soon as the launch hook has finished; there is no frame loop here, so 0 means
// launched, not ended.
int Application::run()
{
    if (!applicationDidFinishLaunching()) {
        logError("Application: launch failed");
        return 1;
    }
    return 0;
}

void Application::enterBackground()
{
    if (mInBackground) return;
    // The flag changes before the hook runs, so the hook already sees isInBackground() as true and
    // a nested call returns at once.
    mInBackground = true;
    applicationDidEnterBackground();
    Director::getInstance()->getNotificationCenter()->postNotification(kEventComeToBackground);
}

void Application::enterForeground()
{
    if (!mInBackground) return;
    mInBackground = false;
    applicationWillEnterForeground();
}

// Compares the leading letters, in lower case, with the whole table entry: "pt-BR" gives "pt" and
// matches, while "eng" does not match "en" and falls back to English.
LanguageType Application::languageFromCode(const std::string& code)
{
    std::string prefix;
    for (char c : code) {
        // The cast is needed because isalpha and tolower are undefined for negative char values.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        prefix += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const LanguageCode& entry : kLanguageCodes) {
        if (prefix == entry.code) return entry.language;
    }
    return eLanguageEnglish;
}

LanguageType Application::getCurrentLanguage() const
{
    if (!mLanguageCode.empty()) return languageFromCode(mLanguageCode);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is set and not empty decides, even when its language is unknown:
        // LC_ALL=C gives English although LANG may be de_DE.
        if (value && *value) return languageFromCode(value);
    }
    return eLanguageEnglish;
}

void Application::setAnimationInterval(double seconds)
{
    Director::getInstance()->setAnimationInterval(seconds);
}

} // namespace engine
