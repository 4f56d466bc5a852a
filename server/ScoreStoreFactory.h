#pragma once

#include "server/ScoreStore.h"

#include <memory>
#include <string>

namespace server {

// Opens the store a database URL names: "sqlite:PATH" or "postgresql://..." (also
// "postgres://..."), with room for `connections` callers at once. Throws StoreError when the
// URL names neither or the database cannot be opened.
class ScoreStoreFactory {
public:
    static std::unique_ptr<ScoreStore> open(const std::string& url, const std::string& replicaUrl,
                                            int connections);
};

} // namespace server
