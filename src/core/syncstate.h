#pragma once

/// The values of the syncState column that every locally changed table has.
namespace SyncState {
enum Value {
    Synchronised = 0,
    Created = 1,
    Modified = 2,
};

/// The SQL assignment for a changed row: one that was never sent stays new.
inline constexpr char markChanged[] = "syncState = CASE syncState WHEN 1 THEN 1 ELSE 2 END";
} // namespace SyncState
