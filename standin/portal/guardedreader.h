#pragma once

#include "sqliteconnection.h"

#include <QDeadlineTimer>
#include <QSet>

namespace portal {

/// Runs the SQL that requests carry, letting it read only the reference tables and the caller's own rows.
///
/// Its connection is read-only. On it, a temporary view of the caller's rows hides each table of the users, and the
/// view `Account` holds the caller's key and the portal's clock; the views give times as requests carry them. The
/// authorizer admits nothing else. Because SQLite
/// does not show it every access (the columns of a USING clause, or a WITH table that borrows a view's name), the
/// names that lead past the views are refused in the text as well; SQL has no way to disguise a name.
class GuardedReader
{
public:
    explicit GuardedReader(const QString &databasePath);
    Q_DISABLE_COPY_MOVE(GuardedReader)

    /// Prepares one SELECT for that user and starts its time limit. Throws Refusal.
    Statement select(Id user, const QString &sql);

private:
    void createViews();
    void refuseHiddenNames(const QString &sql) const;
    bool mayRead(const QString &table, const QString &schema, bool throughView) const;
    static int authorize(void *self, int action, const char *first, const char *second, const char *schema,
                         const char *view);

    Connection m_connection;
    QSet<QString> m_sharedTables;
    QSet<QString> m_views;
    QSet<QString> m_hiddenNames;
    Id m_user = 0;
    QDeadlineTimer m_deadline;
};

} // namespace portal
