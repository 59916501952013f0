/*
 * Checks one art table against the image store's registry, in three passes: pictures that show
 * nothing, state variants identical to their base, and names shared with another table. Offenders
 * are gathered in lists and compared with an empty list at the end, so one run names them all.
 */
#include "support/ArtTestSupport.h"

#include "platform/ui/ImageStore.h"

#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

namespace zq::test {

namespace {

// One pixel with alpha 16 or more out of 255 is enough; a picture without pixels gives false, as
// the loops never run.
bool artTestShowsSomething(const QString& name) {
  const QImage pixels = ui::ImageStore::named(name).pixels().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      if (qAlpha(pixels.pixel(x, y)) >= 16) return true;
  return false;
}

}  // namespace

void expectArtTableDrawn(const QString& table) {
  static const char* const suffixes[] = {"_highlight", "_high", "_click", "_pre", "_lose", "_disable", "_selected",
                                         "_select", "highlighted"};
  QStringList names, undrawn, alike;
  for (const auto& entry : ui::ImageStore::registeredArt()) {
    if (entry.table != table) continue;
    names << entry.name;
    if (entry.kind == ui::ImageStore::ArtKind::Placeholder || !artTestShowsSomething(entry.name)) undrawn << entry.name;
  }
  for (const QString& name : std::as_const(names)) {
    for (const char* suffix : suffixes) {
      if (!name.endsWith(QLatin1String(suffix))) continue;
      // For "play_pre" the stem is "play", compared with "play" and "play_nor". A base counts only
      // when this table has it, so a variant without one passes.
      const QString stem = name.chopped(int(qstrlen(suffix)));
      for (const QString& base : {stem, QString(stem + QStringLiteral("_nor"))})
        if (names.contains(base) && ui::ImageStore::named(name).pixels() == ui::ImageStore::named(base).pixels())
          alike << name + QStringLiteral(" = ") + base;
      break;
    }
  }
  EXPECT_FALSE(names.isEmpty()) << "no art in the table " << table.toStdString();
  EXPECT_EQ(undrawn, QStringList()) << "pictures of " << table.toStdString() << " that show nothing";
  EXPECT_EQ(alike, QStringList()) << "states of " << table.toStdString() << " that look like their base";
  // "name: first table, second table" for a name two tables drew.
  QStringList shared;
  for (const QString& line : ui::ImageStore::conflicts()) {
    // Takes what follows the first ": ", so "icon: a, b" gives the tables "a" and "b", matched as
    // whole names.
    const QStringList tables = line.section(QStringLiteral(": "), 1).split(QStringLiteral(", "));
    if (tables.contains(table)) shared << line;
  }
  EXPECT_EQ(shared, QStringList()) << "names of " << table.toStdString() << " that another table draws too";
}

}  // namespace zq::test
