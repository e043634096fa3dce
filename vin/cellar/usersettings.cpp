/*
 * Keeps the view settings in an ini file chosen by login, with the column widths as one text such
 * as "120,80,45".
 */
#include "usersettings.h"

#include "application.h"
#include "cellarlistmodel.h"
#include "paths.h"
#include "remotedata.h"

namespace {
constexpr char columnSizesKey[] = "Columns-sizes";
}

QSettings userSettings()
{
    return {settingsFilePath(Application::instance()->remoteData()->user().login), QSettings::IniFormat};
}

QList<int> storedColumnSizes()
{
    // Without quotes in the file, a text with commas comes back as a list.
    const QStringList parts = userSettings().value(columnSizesKey).toStringList().join(u',').split(u',');
    QList<int> sizes;
    for (const QString &part : parts) {
        bool isNumber = false;
        // An empty part, a negative number or one above 65535 fails, and a single failure drops
        // the whole list. A missing key gives one empty part and ends here too.
        sizes.append(part.toUShort(&isNumber));
        if (!isNumber)
            return {};
    }
    return sizes.size() == CellarListModel::ColumnCount ? sizes : QList<int>();
}

void storeColumnSizes(const QList<int> &sizes)
{
    QStringList parts;
    for (const int size : sizes)
        parts.append(QString::number(size));
    userSettings().setValue(columnSizesKey, parts.join(u','));
}
