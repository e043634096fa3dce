/*
 * Builds the HTML sheet of one bottle. bottleSheetPage() first gathers the information blocks,
 * leaving out several that have nothing to show, and then fills the placeholders of a template
 * with them, the label and the header texts. Most values come from the bottle itself, while the
 * provider's details are read from the database. Texts are escaped before they enter the markup,
 * because informationBlock() inserts its content as it is.
 */
#include "bottlesheetpage.h"

#include "bottle.h"
#include "exceptions.h"
#include "localdata.h"
#include "pagetext.h"
#include "texthelpers.h"

#include <QLocale>

#include <QObject>
#include <functional>

namespace {

constexpr int labelSide = 400;
constexpr int iconSide = 24;
constexpr int blockIconSide = 16;
constexpr int bestRank = 10;

// An invalid date gives an empty text; others follow the system's locale.
QString longDateTime(const QDateTime &moment)
{
    return moment.isValid() ? QLocale::system().toString(moment, QLocale::LongFormat) : QString();
}

/// Ten lines: name, address, town and country, then the labelled contacts. Each value is escaped here.
QString companyLines(const std::function<QString(const char *)> &value)
{
    QStringList lines;
    // These keys are shared with two sources: the hash from LocalData::providerInfo() and the
    // table of bottle fields in bottleSheetPage(). A key renamed here must be renamed in both.
    for (const char *key : {"name", "address", "address2", "zip", "city", "countryDesc"})
        lines << html(value(key));
    lines << QObject::tr("Phone: %1").arg(html(value("phone"))) << QObject::tr("Fax: %1").arg(html(value("fax")))
          << QObject::tr("E-mail: %1").arg(html(value("eMail")))
          << QObject::tr("Web site: %1").arg(html(value("webSite")));
    return lines.join("<br />");
}

} // namespace

// A state outside these three throws, and bottleSheetPage() does not catch it, so a new state
// needs its icon here before a sheet can show it.
QString stateIconResource(int keepingState)
{
    switch (keepingState) {
    case ToBeConsumed:
        return QStringLiteral(":/img/icovert.png");
    case Optimized:
        return QStringLiteral(":/img/icoorange.png");
    case ToBeKept:
        return QStringLiteral(":/img/icorouge.png");
    default:
        throw GenericException(__FILE__, __LINE__, "Unsupported case");
    }
}

// The title is escaped here but the text is not, since it may hold line breaks in HTML. Callers
// must escape the values inside it. A null icon leaves the title without a picture.
QString informationBlock(const QImage &icon, const QString &title, const QString &text)
{
    const QString iconPart =
        icon.isNull() ? QString() : "<img src=\"" + pngDataUrl(scaledSquare(icon, blockIconSide)) + "\" /> ";
    return "<div class=\"information\"><h2>" + iconPart + html(title) + "</h2><p>" + text + "</p></div>";
}

// The id 0 stands for no provider and gives an empty text without a query. A detail missing from
// the hash shows as "-", but one that is present and empty stays empty.
QString providerText(const QSqlDatabase &database, quint64 supplierId)
{
    if (supplierId == 0)
        return {};
    const QVariantHash info = LocalData(database).providerInfo(supplierId);
    return companyLines([&info](const char *key) { return info.value(key, QStringLiteral("-")).toString(); });
}

QString bottleSheetPage(const Bottle &bottle, const QImage &label, const QSqlDatabase &database)
{
    const auto text = [&bottle](Bottle::Field field) { return html(bottle.stringValue(field)); };
    // Leaves out the whole paragraph for an empty value, so the header has no empty element.
    const auto paragraph = [&text](Bottle::Field field) {
        return text(field).isEmpty() ? QString() : "<p>" + text(field) + "</p>";
    };
    PagePictures pictures;
    const auto block = [](const char *icon, const QString &title, const QString &content) {
        return informationBlock(icon ? QImage(icon) : QImage(), title, content);
    };

    // This block is there even without a valid date, and then has no text. The outgoing date below
    // gets a block only when it is valid.
    QString infos = block(":/img/rfleche.png", QObject::tr("Incoming date"), html(longDateTime(bottle.getDateIn())));
    if (bottle.getDateOut().isValid())
        infos += block(":/img/vfleche.png", QObject::tr("Outcoming date"), html(longDateTime(bottle.getDateOut())));
    // One bound above 0 is enough to show the period.
    if (bottle.getGardeMin() > 0 || bottle.getGardeMax() > 0)
        infos += block(":/img/garde.png", QObject::tr("Period of keeping"), html(bottle.keepingPeriodText()));
    infos += block(":/img/stock.png", QObject::tr("Producer"), companyLines([&bottle](const char *key) {
                       // Built once and shared by later calls. A key missing from it would
                       // silently select the field numbered 0.
                       static const QHash<QString, Bottle::Field> fields = {
                           {"name", Bottle::companyName},         {"address", Bottle::companyAddress},
                           {"address2", Bottle::companyAddress2}, {"zip", Bottle::companyZip},
                           {"city", Bottle::companyCity},         {"countryDesc", Bottle::countryDesc},
                           {"phone", Bottle::companyPhone},       {"fax", Bottle::companyFax},
                           {"eMail", Bottle::companyEMail},       {"webSite", Bottle::companyWebSite}};
                       return bottle.stringValue(fields.value(key));
                   }));
    infos += block(":/img/formatbout48.png", QObject::tr("Format"), text(Bottle::contenanceName));
    infos += block(":/img/web.png", QObject::tr("Origin"), text(Bottle::provenanceFullName));
    infos += block(":/img/ville.png", QObject::tr("Domain"), text(Bottle::domaineName));
    infos += block(nullptr, QObject::tr("Category"), text(Bottle::categorieDesc));
    // Without appreciations there is no average to show; an average of 7 reads "7 / 10".
    if (!bottle.appreciations().isEmpty())
        infos += block(":/img/apprec.png", QObject::tr("Ranking"),
                       QStringLiteral("%1 / %2").arg(bottle.averageRank()).arg(bestRank));
    infos += block(nullptr, QObject::tr("Vineyard"), text(Bottle::cruName));
    // The names only: the stored list also holds each grape's key and the separators between them.
    if (!bottle.getCepageList().isEmpty())
        infos += block(":/img/tige.png", QObject::tr("Grape(s)"), html(bottle.grapeNames().join(", ")));
    // Compared in whole cents, so a price that comes to 0 cents gets no block.
    if (const qint64 cents = priceCents(bottle.value(Bottle::price).toDouble()); cents != 0)
        infos += block(":/img/icoeuro.png", QObject::tr("Price"), centsText(cents));
    if (!bottle.getBareCode().isEmpty())
        infos += block(":/img/codebarre.png", QObject::tr("Barcode (EAN13)"), text(Bottle::bareCode));
    // The bottle holds only the provider's id, unlike the producer's details above, so this block
    // needs the database.
    if (const quint64 supplier = bottle.getFournisseurId(); supplier != 0)
        infos += block(":/img/fournisseur.png", QObject::tr("Provider"), providerText(database, supplier));
    // The line breaks are put in after the escaping; the other way round they would be escaped too
    // and show as text.
    if (!bottle.getComment().isEmpty())
        infos += block(":/img/commentaire.png", QObject::tr("Comment"), text(Bottle::comment).replace('\n', "<br>"));

    // The year 0 stands for no vintage. It leaves out the vintage paragraph and the prefix before
    // the colour, so 2015 gives "2015 - " and the colour's name, and 0 the name alone.
    const int vintage = bottle.getMillesime();
    const QString vintageText = vintage != 0 ? QString::number(vintage) : QString();
    return fillPlaceholders(
        resourceText(":/report/bottlesheet.html"),
        {{"%css%", resourceText(":/report/bottlesheet.css")},
         {"%appellation%", text(Bottle::appellationName)},
         {"%country%", text(Bottle::countryDesc)},
         {"%pixmap%", pngDataUrl(scaledSquare(label, labelSide))},
         {"%vintage%", vintage != 0 ? "<p id=\"vintage\">" + vintageText + "</p>" : QString()},
         {"%domain%", paragraph(Bottle::domaineName)},
         {"%category%", paragraph(Bottle::categorieDesc)},
         {"%capacity%", text(Bottle::contenanceName)},
         {"%provider%", bottle.getProducteurId() != 0 ? "<p>" + text(Bottle::companyName) + "</p>" : QString()},
         {"%color-src%", pictures.file(":/img/verre_" + bottle.getRobeRVB() + ".png", iconSide)},
         {"%state-src%", pictures.file(stateIconResource(bottle.keepingState()), iconSide)},
         {"%tag-src%", pictures.file(bottle.getTag().isEmpty() ? ":/img/tagnonid.png" : ":/img/tagid.png", iconSide)},
         {"%vintage-color%", (vintage != 0 ? vintageText + " - " : QString()) + text(Bottle::robeName)},
         {"%infos%", infos}});
}
