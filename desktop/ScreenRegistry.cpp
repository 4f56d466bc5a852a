/*
 * Keeps the program's screens in the order they were added and finds them by a linear scan on the
 * name. That order decides the default screen and the listing. Start and shutdown hooks sit in two
 * separate lists that run front to back and are not emptied, so a second run would call them
 * again.
 */
#include "desktop/ScreenRegistry.h"

namespace desktop {

void ScreenRegistry::add(const std::string& name, const std::string& description, Factory factory)
{
    // A known name is overwritten where it stands, so replacing the first screen leaves it the
    // default.
    for (Entry& entry : mEntries) {
        if (entry.name == name) {
            entry.description = description;
            entry.factory = std::move(factory);
            return;
        }
    }
    mEntries.push_back({name, description, std::move(factory)});
}

// The result points into mEntries, so it must not be kept across an add, which can move the
// entries.
const ScreenRegistry::Entry* ScreenRegistry::find(const std::string& name) const
{
    for (const Entry& entry : mEntries)
        if (entry.name == name) return &entry;
    return nullptr;
}

bool ScreenRegistry::has(const std::string& name) const
{
    return find(name) != nullptr;
}

engine::Scene* ScreenRegistry::create(const std::string& name) const
{
    const Entry* entry = find(name);
    // Calling an empty std::function would throw, so an entry without a factory gives null, as an
    // unknown name does.
    return entry && entry->factory ? entry->factory() : nullptr;
}

std::string ScreenRegistry::defaultScreen() const
{
    return mEntries.empty() ? std::string() : mEntries.front().name;
}

std::string ScreenRegistry::describe() const
{
    std::string text;
    for (const Entry& entry : mEntries)
        text += entry.name + "  " + entry.description + "\n";
    return text;
}

void ScreenRegistry::addStartHook(std::function<void()> hook)
{
    mStartHooks.push_back(std::move(hook));
}

void ScreenRegistry::runStartHooks() const
{
    for (const std::function<void()>& hook : mStartHooks)
        hook();
}

void ScreenRegistry::addShutdownHook(std::function<void()> hook)
{
    mShutdownHooks.push_back(std::move(hook));
}

void ScreenRegistry::runShutdownHooks() const
{
    for (const std::function<void()>& hook : mShutdownHooks)
        hook();
}

} // namespace desktop
