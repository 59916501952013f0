#pragma once
// Waiting for a screen against a service to be whole before its picture is taken: every
// reply has come, and so have the covers and avatars the laid-out views ask for in turn
// (a reply fills rows, the rows ask for pictures, a picture's arrival may lay out more).
// picturesLoaded waits on the pictures alone, for tests that hold a reply at the service;
// picturesShown waits the same way and then names what still shows a placeholder.
#include <QThreadPool>
#include <gtest/gtest.h>

#include "platform/image/ImageDownloader.h"
#include "platform/ui/ImageView.h"
#include "platform/testing/UiDriver.h"
#include "support/TestSupport.h"

namespace zq::test {

// The placeholders the app's covers and avatars show until their pictures come (a listen
// collection's cover shows its own, "deficiency_photo", and the user's own default
// collection "mine_love_book").
inline const QStringList kCoverPlaceholders{QStringLiteral("loading_cover"), QStringLiteral("square_default"),
                                            QStringLiteral("default_head"), QStringLiteral("default_head_bottomless"),
                                            QStringLiteral("deficiency_photo"), QStringLiteral("mine_love_book")};

// The cover placeholders but `shownByRule`, for a picture where those show by rule (an
// empty collection's no-cover picture, the default collection's own), not for want of a
// cover: a test checks they are the only ones shown before it leaves them out.
inline QStringList coversBut(const QStringList& shownByRule) {
  QStringList list = kCoverPlaceholders;
  for (const QString& name : shownByRule) list.removeAll(name);
  return list;
}

// Settles the screens and runs the event loop until no request is in flight, no picture is
// being decoded, and a round of layout starts no new picture transfer. False when it does
// not come to rest (a round never ends, or every round asks for more).
inline bool picturesArrived(ui::UiDriver& driver) {
  for (int round = 0; round < 20; ++round) {
    const int transfers = ImageDownloader::shared().transferCount();
    driver.settle();
    if (!spinUntilQuiet()) return false;
    driver.settle();
    if (ImageDownloader::shared().transferCount() == transfers) return true;
  }
  return false;
}

// Settles the screens and runs the event loop until no picture is pending at the image
// downloader and a round of layout asks for no new one; requests other than pictures may
// stay held. False when the pictures do not come to rest.
inline bool picturesLoaded(ui::UiDriver& driver) {
  auto& downloader = ImageDownloader::shared();
  for (int round = 0; round < 20; ++round) {
    driver.settle();
    const bool rest = spinUntil([&] {
      drainMainQueue();
      return downloader.pendingCount() == 0 && QThreadPool::globalInstance()->waitForDone(0);
    });
    if (!rest) return false;
    driver.settle();
    if (downloader.pendingCount() == 0) return true;
  }
  return false;
}

// The image views shown on screen below `root` (the whole screen when null) that show a
// picture named one of `placeholders`, each as its class and frame in window points.
inline QStringList placeholdersShown(const ui::UiDriver& driver, const QStringList& placeholders,
                                     ui::View* root = nullptr) {
  QStringList shown;
  for (ui::ImageView* view : driver.findAll<ui::ImageView>(root)) {
    if (!driver.isVisibleOnScreen(view) || !placeholders.contains(view->image().name())) continue;
    const QRectF at = view->convertRectTo(view->bounds(), nullptr);
    shown << QStringLiteral("%1 %2 at (%3, %4, %5×%6)")
                 .arg(QString::fromLatin1(view->superview() ? view->superview()->metaObject()->className() : "-"),
                      view->image().name())
                 .arg(at.x())
                 .arg(at.y())
                 .arg(at.width())
                 .arg(at.height());
  }
  return shown;
}

// Waits until every picture asked for has come or failed (picturesLoaded), then gives the
// image views on screen below `root` still on one of `placeholders` (none when the screen
// shows every picture it loads); one entry "pictures never came to rest" when they did not.
inline QStringList picturesShown(ui::UiDriver& driver, const QStringList& placeholders, ui::View* root = nullptr) {
  if (!picturesLoaded(driver)) return {QStringLiteral("pictures never came to rest")};
  if (placeholdersShown(driver, placeholders, root).isEmpty()) return {};
  // Some pictures are asked for only once a later reply fills their view (a banner list on a
  // slow machine): those are waited for too, within the driver's bound.
  (void)driver.runUntil([&] {
    driver.settle();
    return placeholdersShown(driver, placeholders, root).isEmpty();
  });
  if (!picturesLoaded(driver)) return {QStringLiteral("pictures never came to rest")};
  return placeholdersShown(driver, placeholders, root);
}

// Saves the screen (or `view`) into the output folder's `folder` once every picture asked for
// has come or failed, and expects no image view on screen to show one of `placeholders` (the
// names of the placeholders its covers and avatars show until their pictures come; a picture
// of a cover that failed names none). Returns the file's path, "" when it could not be
// written (which fails the test too).
inline QString savePicture(ui::UiDriver& driver, const QString& folder, const QString& name,
                           const QStringList& placeholders = kCoverPlaceholders, ui::View* view = nullptr) {
  EXPECT_EQ(picturesShown(driver, placeholders), QStringList()) << name.toStdString() << ": pictures not shown";
  const QString path = driver.savePng(outputDir() + folder, name, view);
  EXPECT_FALSE(path.isEmpty()) << name.toStdString();
  return path;
}

}  // namespace zq::test
