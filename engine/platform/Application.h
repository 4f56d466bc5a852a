#pragma once

#include <string>

namespace engine {

enum LanguageType {
    eLanguageEnglish,
    eLanguageChinese,
    eLanguageFrench,
    eLanguageItalian,
    eLanguageGerman,
    eLanguageSpanish,
    eLanguageDutch,
    eLanguageRussian,
    eLanguageKorean,
    eLanguageJapanese,
    eLanguageHungarian,
    eLanguagePortuguese,
    eLanguageArabic,
    eLanguageSlovenian,
    eLanguageCroatian,
    eLanguageSerbian,
    eLanguagePolish,
    eLanguageCzech,
};

// The application object. The game derives from it and creates one; the host (the desktop
// program or the Android entry point) calls run() once the view exists and reports the trips
// to the background and back. Going to the background posts "event_come_to_background"
// after the game's hook has run.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object, or null before it is created.
    static Application* sharedApplication();

    // ---- the game's hooks
    // Sets up the director and runs the first scene; false stops the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // ---- the host's calls
    // Launches the game: 0 on success, 1 when the launch hook failed.
    int run();
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return mInBackground; }

    // The user's language: from the code the host gave (Android reports the system's),
    // otherwise from the environment (LC_ALL, LC_MESSAGES, LANG); English when unknown.
    virtual LanguageType getCurrentLanguage() const;
    void setLanguageCode(const std::string& code) { mLanguageCode = code; }
    // "de", "de_AT.UTF-8", "pt-BR" ... to a language.
    static LanguageType languageFromCode(const std::string& code);

    // The frame interval the host should keep, in seconds.
    void setAnimationInterval(double seconds);

private:
    std::string mLanguageCode;
    bool mInBackground = false;
};

} // namespace engine
