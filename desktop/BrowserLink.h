#pragma once

#include <string>

namespace desktop {

// Opens `url` in the desktop's web browser (SDL's URL opener). False, with the reason logged,
// where SDL cannot open links or the system has no browser for it. Only http and https links
// are opened.
bool openInBrowser(const std::string& url);

} // namespace desktop
