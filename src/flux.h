#pragma once

// The portal's wire format: one POST per request, every value and the reply in URL-safe base64, all text in Latin-1.

#include "synchttp.h"

#include <QDateTime>
#include <QPair>
#include <QStringList>
#include <QUrl>

class Logger;

/// The code and the message of a failed request; both are empty after a success.
using FluxError = QPair<QString, QString>;

namespace Flux {

inline constexpr char rowSeparator[] = "[nr]";
inline constexpr char columnSeparator[] = "[nc]";
inline constexpr char arraySeparator[] = "[na]";
/// Stands for a missing id or date.
inline constexpr char null[] = "NULL";
/// The code of the failures that the client finds itself.
inline constexpr char clientErrorCode[] = "-1";
/// The portal's address unless the configuration file names another; also the host of its public pages.
inline constexpr char defaultHost[] = "127.0.0.1:8470";

/// Reply bytes as text: Latin-1, up to the first zero byte.
QString toText(const QByteArray &bytes);
/// A value as the portal receives it: "?" for what Latin-1 lacks, and a blank inside any separator it holds.
QString wireValue(const QString &value);
/// The first character of the text that Latin-1 lacks, and that the portal would store as "?"; empty when there is
/// none.
QString firstUnsendable(const QString &text);
/// The number of bytes of wireValue(value), without building it.
qsizetype wireSize(const QString &value);
/// The wire values of the items, joined by the separator.
QByteArray join(const QStringList &items, const char *separator);
/// Whether a condition or an order term says nothing and is left out.
bool isBlankTerm(const QString &term);

/// "yyyy-MM-dd hh:mm:ss"; empty for an invalid date.
QString formatDateTime(const QDateTime &dateTime);
QDateTime parseDateTime(const QString &text);

/// The fixed address of one of the portal's public pages.
QUrl publicPageUrl(const QString &path);

} // namespace Flux

QByteArray toUrlSafeBase64(const QByteArray &bytes);
QByteArray fromUrlSafeBase64(const QByteArray &encoded);
QString stringToUrlSafeBase64(const QString &text);
ParameterMap encodeFluxParameters(const ParameterMap &parameters);

QString readNetworkSetting(const QString &group, const QString &key, const QString &defaultValue);

/// Sends an encoded request to the configured portal and returns the reply, still encoded.
QByteArray sendFluxRequest(const QString &encodedName, ParameterMap encodedParameters, const ParameterMap &cookies,
                           bool ssl, int timeout);

/// Runs one request and returns its decoded reply, or nothing after a portal error, which is left in `error`.
/// `logger` and `error` may be null. Throws NetworkException when the portal cannot be reached.
QByteArray fluxRequest(Logger *logger, FluxError *error, const QString &name, const ParameterMap &parameters,
                       const ParameterMap &cookies, bool ssl, int timeout, bool useCache);

void clearFluxCache();
