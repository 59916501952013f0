/*
 * Converts between XML property lists and QVariant trees. parse() hands the first element inside
 * the plist root to readValue(), which recurses through arrays itself and through dictionaries by
 * way of readDict(). A failure at any depth ends the whole parse with nullopt. The reader is one
 * shared cursor, so each successful branch must consume its element up to the end tag for the
 * caller's loop to find the next sibling. serialize() walks a tree the same way through
 * writeValue().
 */
#include "platform/foundation/PropertyList.h"

#include "platform/foundation/Paths.h"

#include <QDateTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace zq::plist {

namespace {

// Bounds the recursion so that deeply nested input ends in an error rather than exhausting the
// stack. The root value has depth 0, so depth 256 still parses and 257 fails.
constexpr int kMaxDepth = 256;

std::optional<QVariant> readValue(QXmlStreamReader& xml, int depth, QString* error);

// Lets a caller report and return in one statement; `error` may be null.
std::optional<QVariant> fail(QString* error, const QString& what) {
  if (error) *error = what;
  return std::nullopt;
}

std::optional<QVariant> readDict(QXmlStreamReader& xml, int depth, QString* error) {
  QVariantMap map;
  // Returns false at the end tag and also on malformed XML; parse() tells the two apart
  // afterwards.
  while (xml.readNextStartElement()) {
    if (xml.name() != u"key") return fail(error, QStringLiteral("expected <key> in <dict>"));
    const QString key = xml.readElementText();
    if (!xml.readNextStartElement()) return fail(error, QStringLiteral("key without value: %1").arg(key));
    auto value = readValue(xml, depth + 1, error);
    if (!value) return std::nullopt;
    // A repeated key keeps its last value, and the map orders entries by key, not by their place
    // in the file.
    map.insert(key, *value);
  }
  return QVariant(map);
}

std::optional<QVariant> readValue(QXmlStreamReader& xml, int depth, QString* error) {
  if (depth > kMaxDepth) return fail(error, QStringLiteral("nesting too deep"));
  const auto name = xml.name();
  if (name == u"dict") return readDict(xml, depth, error);
  if (name == u"array") {
    QVariantList list;
    while (xml.readNextStartElement()) {
      auto value = readValue(xml, depth + 1, error);
      if (!value) return std::nullopt;
      list.append(*value);
    }
    return QVariant(list);
  }
  if (name == u"string") return QVariant(xml.readElementText());
  if (name == u"integer") {
    bool ok = false;
    // Text outside the signed 64-bit range fails the conversion and is reported as a bad integer.
    const qint64 v = xml.readElementText().trimmed().toLongLong(&ok);
    if (!ok) return fail(error, QStringLiteral("bad <integer>"));
    return QVariant::fromValue(v);
  }
  if (name == u"real") {
    bool ok = false;
    const double v = xml.readElementText().trimmed().toDouble(&ok);
    if (!ok) return fail(error, QStringLiteral("bad <real>"));
    return QVariant(v);
  }
  if (name == u"true" || name == u"false") {
    const bool v = name == u"true";
    xml.skipCurrentElement();
    return QVariant(v);
  }
  if (name == u"date") {
    const QDateTime d = QDateTime::fromString(xml.readElementText().trimmed(), Qt::ISODate);
    if (!d.isValid()) return fail(error, QStringLiteral("bad <date>"));
    // A date without an offset is read as local time, so it is converted here; one ending in Z
    // already is UTC.
    return QVariant(d.toUTC());
  }
  if (name == u"data") {
    QByteArray text = xml.readElementText().toLatin1();
    // Base64 text is often wrapped and indented to fit the XML, so that layout is removed before
    // decoding.
    text.replace('\n', "").replace('\t', "").replace(' ', "");
    return QVariant(QByteArray::fromBase64(text));
  }
  return fail(error, QStringLiteral("unknown element <%1>").arg(name.toString()));
}

void writeValue(QXmlStreamWriter& w, const QVariant& v) {
  switch (v.metaType().id()) {
    case QMetaType::QVariantMap: case QMetaType::QVariantHash: {
      w.writeStartElement("dict");
      // A hash becomes a map first, so its keys are written in sorted order and equal content
      // gives the same output.
      const QVariantMap map = v.toMap();
      for (auto it = map.begin(); it != map.end(); ++it) {
        w.writeTextElement("key", it.key());
        writeValue(w, it.value());
      }
      w.writeEndElement();
      break;
    }
    case QMetaType::QVariantList: case QMetaType::QStringList: {
      w.writeStartElement("array");
      for (const QVariant& item : v.toList()) writeValue(w, item);
      w.writeEndElement();
      break;
    }
    case QMetaType::Bool: w.writeEmptyElement(v.toBool() ? "true" : "false"); break;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong:
      w.writeTextElement("integer", QString::number(v.toLongLong())); break;
    case QMetaType::Double: case QMetaType::Float:
      // 17 significant digits bring a double back exactly: 0.1 is written as 0.10000000000000001
      // and reads as the same value.
      w.writeTextElement("real", QString::number(v.toDouble(), 'g', 17)); break;
    case QMetaType::QDateTime:
      w.writeTextElement("date", v.toDateTime().toUTC().toString(Qt::ISODate)); break;
    case QMetaType::QByteArray:
      w.writeTextElement("data", QString::fromLatin1(v.toByteArray().toBase64())); break;
    // Other types are stored as their text and therefore come back as strings.
    default: w.writeTextElement("string", v.toString()); break;
  }
}

}  // namespace

std::optional<QVariant> parse(const QByteArray& data, QString* error) {
  QXmlStreamReader xml(data);
  if (!xml.readNextStartElement() || xml.name() != u"plist") return fail(error, QStringLiteral("not a property list"));
  if (!xml.readNextStartElement()) return fail(error, QStringLiteral("empty property list"));
  auto value = readValue(xml, 0, error);
  if (!value) return std::nullopt;
  // Malformed XML ends the container loops early, as if the container had closed: an array cut off
  // after two items arrives here as a list of two, and this check rejects it.
  if (xml.hasError()) return fail(error, xml.errorString());
  return value;
}

std::optional<QVariant> readFile(const QString& path, QString* error) {
  auto data = files::readAll(path);
  if (!data) return fail(error, QStringLiteral("cannot read file"));
  return parse(*data, error);
}

QByteArray serialize(const QVariant& root) {
  QByteArray out;
  QXmlStreamWriter w(&out);
  w.setAutoFormatting(true);
  w.writeStartDocument();
  w.writeStartElement("plist");
  w.writeAttribute("version", "1.0");
  writeValue(w, root);
  w.writeEndElement();
  w.writeEndDocument();
  return out;
}

// The old file stays in place until the rename, so a failed write leaves it unchanged.
bool writeFile(const QString& path, const QVariant& root) { return files::atomicWrite(path, serialize(root)); }

}  // namespace zq::plist
