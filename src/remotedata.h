#pragma once

#include "dashboardrecords.h"
#include "flux.h"
#include "remotedatalogger.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QVariant>

class QIODevice;

/// The signed-in user; id 0 and empty texts when there is none.
struct UserProfile
{
    quint64 id = 0;
    QString login;
    QString password; ///< in the form that the portal gave for storing, never the typed one
    QString language;
};

/// The platform name by which the portal knows this program.
inline constexpr char portalArchitecture[] = "linux_x32";

/// The columns of the portal's bottle rows, in their order.
extern const QStringList portalBottleColumns;

/// Cuts a reply into rows of columns; an empty reply has no row.
QList<QStringList> splitRows(const QByteArray &reply);
/// Joins the conditions that are not blank with AND.
QString buildWhereClause(const QStringList &conditions);
/// The first row that holds the value in that column, or an empty list.
QStringList findRowByColumn(const QList<QStringList> &rows, int column, const QString &value);

/// The portal client: the user's profile, the session, and one operation per portal request.
///
/// An operation blocks while the events of its thread go on. When it fails it returns an empty result and leaves the
/// reason in lastError(). One object serves all threads, and each sees the error of its own last request.
class RemoteData
{
public:
    using Rows = QList<QStringList>;
    /// The number of matching wines, which can exceed the number returned, and the wines in the portal's order.
    using WineSearchResult = QPair<uint, QList<QVariantHash>>;
    using WeightedFields = QList<QPair<QString, int>>;
    /// For each match its id and its texts by field name.
    using QuickSearchResult = QList<QPair<quint64, QHash<QString, QString>>>;

    /// How long the screens wait to learn whether the portal answers, in milliseconds.
    static constexpr int AliveTimeout = 5000;
    /// The longest parameter value that the portal takes, in bytes as sent. It refuses any request with a longer one.
    static constexpr qsizetype MaxValueBytes = qsizetype(16) << 20;

    RemoteData() = default;
    /// Signs in at once.
    explicit RemoteData(const UserProfile &user);
    RemoteData(const RemoteData &other);
    RemoteData &operator=(const RemoteData &other);
    virtual ~RemoteData();

    UserProfile user() const;
    /// Ends the session; an empty profile signs out. Returns whether no error is pending.
    bool setUser(const UserProfile &user);

    FluxError lastError() const;
    bool hasError() const { return !lastError().first.isEmpty(); }
    /// The last error as the user reads it: the message of lastError(), said to be the portal's answer that could not
    /// be read when that is what it tells of.
    QString errorMessage() const;
    /// The user's words for a reply that could not be read, followed by what was wrong with it.
    static QString unreadableReplyText(const QString &detail);
    /// Whether the last request failed for want of a portal rather than by its refusal: the portal's own codes are
    /// negative, those of the network positive.
    bool unreachable() const { return lastError().first.toInt() > 0; }

    QByteArray request(const QString &name, const ParameterMap &parameters, bool useCache = false);
    QByteArray request(const QString &name, bool useCache = false);
    /// Signs in when there is no session, and once more when the portal no longer accepts it.
    QByteArray sessionRequest(const QString &name, const ParameterMap &parameters, bool useCache = false);
    QByteArray sessionRequest(const QString &name, bool useCache = false);
    bool getSession();

    /// Whether the portal answers. The whole process reuses the answer for a minute; a request that fails for want
    /// of a portal makes it "no" at once.
    bool isAlive(int timeout = AliveTimeout);
    /// Makes the next isAlive() ask the portal again.
    static void forgetLiveness();

    // Schema and synchronisation

    QString getBddFromVersion(const QString &version);
    QStringList getUpdatedBddFromVersionArch(const QString &fromVersion, const QString &toVersion);
    /// Returns the portal's date and the new ids. The caller checks that there is one id per row.
    QPair<QDateTime, QList<quint64>> insertRecords(const QString &table, const QStringList &fields,
                                                   const QList<QVariantHash> &rows);
    /// Returns the portal's date.
    QDateTime updateRecords(const QString &table, const QStringList &fields, const QList<QVariantHash> &rows);
    /// The bytes that one row takes in the values of insertRecords (`inserting`) or of updateRecords.
    static qsizetype uploadedRowSize(const QStringList &fields, const QVariantHash &row, bool inserting);
    /// Returns "OK" when the portal has deleted the rows.
    QString deleteRecords(const QString &table, const QStringList &ids);
    /// Throws GenericException unless the reply is one number per table.
    QHash<QString, int> countUserRecords(const QSet<QString> &tables);
    Rows getFournisseur(const QStringList &conditions);
    Rows getBouteille(const QStringList &conditions);
    Rows getBouteilleTransaction(const QDateTime &since);
    Rows getCaviste(const QDateTime &since);
    Rows getTransaction(const QDateTime &since);
    QString getMaxFieldFromTable(const QString &table, const QString &field, const QStringList &conditions);
    /// Uploads what the open device holds, without a session if need be. True means that the portal has it.
    bool sendLocalData(QIODevice *device);

    // Wine catalogue

    /// The number of matches and the wine's values, named by portalBottleColumns. The keys are the ids of locality,
    /// colour, cru, producer, denomination, appellation, supplier and capacity (0 for none), then the keeping bounds.
    QPair<uint, QVariantHash> getVin(const QList<quint64> &keys);
    WineSearchResult globalWineSearch(const QString &pattern, int limit);
    /// An id of 0 does not restrict the search; with nothing but zeros nothing is sent.
    WineSearchResult wineSearch(quint64 appellationId, quint64 domaineChateauId, quint64 lieuDitId,
                                quint64 producteurId, quint64 couleurId, quint64 cruId, int limit);
    QuickSearchResult quickSearch(const QString &pattern, const QString &table, const WeightedFields &fields);

    // Reference data and pictures

    /// Every row returned has at least one column per field.
    Rows getFieldsFromTable(const QString &table, const QStringList &fields, const QStringList &conditions = {},
                            const QStringList &order = {}, bool trad = false, bool useCache = false);
    /// Rows of at least an id and a score in percent.
    Rows getSameRecords(const QString &table, const QStringList &fields, const QStringList &values,
                        const QStringList &weights);
    QString generalize(const QString &table, quint64 id);
    QByteArray getFlag(quint64 countryId);
    QByteArray getEtiquette(quint64 wineId, uint vintage);
    QString setVinPicture(uint wineId, uint vintage, const QByteArray &picture);
    QString getLinkVin(quint64 wineId, uint vintage);
    Rows getAppreciations();
    Rows getCalendar();
    Rows getInfosVins(const QStringList &items);
    Rows getLoginList();
    Rows getUnitCategoryList();
    Rows getUnitList(const QString &text);
    Rows getTagCategoryList();
    Rows getCompanyList();

    // Account, version and links

    /// Checks a typed password and returns the profile to store, or an empty one with the reason in `error`.
    /// Throws NetworkException when the portal cannot be reached.
    static UserProfile getEncryptedPassword(const QString &login, const QString &password, const QString &arch,
                                            FluxError &error);
    /// The error of getEncryptedPassword() as the user reads it, as errorMessage() gives those of the others.
    static QString signInErrorText(const FluxError &error);
    /// The newest version, its download address and its release notes.
    QStringList getLastVersion(const QString &arch, const QString &version);
    QStringList getLastCode();
    QString getLinkHome();
    QString getLinkFAQ();
    QString superLite();

    /// The lists are complete only when no error is left.
    void getDashBoard(DashboardPostIts &postIts, QList<DashboardEvent> &events, QList<DashboardNews> &news,
                      QList<DashboardSale> &runningSales, QList<DashboardSale> &incomingSales,
                      QList<DashboardComment> &comments, QUrl &termsUrl);

private:
    /// What the threads share, under the mutex.
    struct Account
    {
        UserProfile user;
        QString sessionId;
    };

    static quint64 nextInstanceId();
    static ParameterMap withSeparators(ParameterMap parameters);

    Account account() const;
    void setAccount(const UserProfile &user, const QString &sessionId);
    void updateLogFile();
    void setError(const FluxError &error);
    void setClientError(const QString &message);
    /// A client error about a reply that is not in the portal's format; the message tells what was wrong with it.
    void setUnreadableReplyError(const QString &message);
    void setTooFewColumnsError(qsizetype required, qsizetype given);
    static void rememberNotAlive();

    QByteArray exchange(const QString &name, const ParameterMap &parameters, const ParameterMap &cookies, int timeout,
                        bool useCache);
    Rows splitRowsOfWidth(const QByteArray &reply, qsizetype columns);

    const quint64 m_instanceId = nextInstanceId();
    mutable QMutex m_mutex;
    Account m_account;
    RemoteDataLogger m_logger;
};
