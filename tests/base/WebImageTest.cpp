// Web images into views against an in-process server on 127.0.0.1: the placeholder first
// and the image after, the cache hit of a second load without a new transfer, failures
// that keep the placeholder, the forms that never set the image themselves, avatars and
// buttons, escaping and the carrier proxy form of the address.
#include <gtest/gtest.h>

#include <QTimer>
#include <atomic>

#include "base/ImageWebCache.h"
#include "platform/foundation/Device.h"
#include "platform/image/ImageCache.h"
#include "platform/image/ImageCodec.h"
#include "platform/net/TestServer.h"
#include "platform/net/UrlInterceptor.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::spinUntil;

namespace web_image_test {
namespace {

QImage solid(int w, int h, const QColor& c) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(c);
  return image;
}

struct Outcome {
  int calls = 0;
  ui::Image image;
  std::optional<NetError> error;
  ImageCacheType type = ImageCacheType::None;
  QUrl url;
};

class WebImages : public testing::Test {
 protected:
  WebImages() {
    const std::string png = encodePng(solid(8, 6, Qt::red)).toStdString();
    server.http().Get("/cover.png", [this, png](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content(png, "image/png");
    });
    const std::string wide = encodePng(solid(400, 200, Qt::blue)).toStdString();
    server.http().Get("/wide.png", [this, wide](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content(wide, "image/png");
    });
    server.http().Get("/missing.png", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.status = 404;
    });
    server.start();
    ImageCache::shared().clearMemory();
  }
  ~WebImages() override {
    UrlInterceptors::unregisterAll();
    ImageCache::shared().clearMemory();
  }

  ZQWebImageCompletion into(Outcome& o) {
    return [&o](const ui::Image& image, const std::optional<NetError>& error, ImageCacheType type, const QUrl& url) {
      ++o.calls;
      o.image = image, o.error = error, o.type = type, o.url = url;
    };
  }

  test::TestServer server;
  std::atomic<int> hits{0};
  const ui::Image placeholder{solid(2, 2, Qt::gray)};
};

class ToServer : public UrlInterceptor {
 public:
  explicit ToServer(QString proxy) : m_proxy(std::move(proxy)) {}
  bool canHandle(const QUrl& url) const override { return url.host() == "img.example"; }
  QUrl proxyUrl(const QUrl& url) const override { return QUrl(m_proxy + url.path()); }

 private:
  QString m_proxy;
};

TEST_F(WebImages, PlaceholderFirstImageAfterThenCacheHit) {
  ui::ImageView first;
  Outcome o;
  zq_setImageWithURL(&first, server.url("/cover.png"), placeholder, into(o));
  EXPECT_EQ(first.image(), placeholder);
  ASSERT_TRUE(spinUntil([&] { return o.calls == 1; }));
  EXPECT_FALSE(o.error.has_value());
  EXPECT_EQ(o.type, ImageCacheType::None);
  EXPECT_EQ(first.image().size(), QSizeF(8, 6));
  EXPECT_TRUE(first.runsViewAnimations()) << "a picture from the network fades in";
  EXPECT_EQ(o.url, QUrl(server.url("/cover.png")));

  ui::ImageView second;
  Outcome again;
  zq_setImageWithURL(&second, server.url("/cover.png"), placeholder, into(again));
  // A memory hit is set at once, without a fade and without a transfer.
  EXPECT_EQ(second.image().size(), QSizeF(8, 6));
  ASSERT_TRUE(spinUntil([&] { return again.calls == 1; }));
  EXPECT_EQ(again.type, ImageCacheType::Memory);
  EXPECT_FALSE(second.runsViewAnimations());
  EXPECT_EQ(hits.load(), 1);

  // From the disk tier after the memory tier was emptied: still no transfer.
  ImageCache::shared().clearMemory();
  ui::ImageView third;
  zq_setImageWithURL(&third, server.url("/cover.png"), placeholder);
  ASSERT_TRUE(spinUntil([&] { return third.image().size() == QSizeF(8, 6); }));
  EXPECT_FALSE(third.runsViewAnimations());
  EXPECT_EQ(hits.load(), 1);
}

TEST_F(WebImages, AViewOfAKnownSizeGetsThePictureAtItsPixels) {
  Device::setProfile(DeviceProfile::phone375x667());  // two pixels a point
  ui::ImageView sized;
  sized.setFrame(QRectF(0, 0, 50, 30));
  sized.setContentMode(ui::ContentMode::ScaleAspectFill);
  Outcome o;
  zq_setImageWithURLAtViewSize(&sized, server.url("/wide.png"), placeholder, into(o));
  EXPECT_EQ(sized.image(), placeholder);
  ASSERT_TRUE(spinUntil([&] { return o.calls == 1; }));
  // 100 × 60 pixels covered, the picture's aspect kept.
  EXPECT_EQ(o.image.pixels().size(), QSize(120, 60));
  ASSERT_TRUE(spinUntil([&] { return sized.image().pixels().size() == QSize(120, 60); }));

  // No size, or a content mode that draws the picture as it is: the whole picture.
  ui::ImageView unsized, centred;
  centred.setFrame(QRectF(0, 0, 50, 30));
  centred.setContentMode(ui::ContentMode::Center);
  Outcome whole, asItIs;
  zq_setImageWithURLAtViewSize(&unsized, server.url("/wide.png"), placeholder, into(whole));
  zq_setImageWithURLAtViewSize(&centred, server.url("/wide.png"), placeholder, into(asItIs));
  ASSERT_TRUE(spinUntil([&] { return whole.calls == 1 && asItIs.calls == 1; }));
  EXPECT_EQ(whole.image.pixels().size(), QSize(400, 200));
  EXPECT_EQ(asItIs.image.pixels().size(), QSize(400, 200));
  EXPECT_EQ(hits.load(), 1);
}

TEST_F(WebImages, ADrawnPlaceholderIsPaintedOnlyWhenShown) {
  int painted = 0;
  const ui::Image drawn = ui::Image::deferred(QSize(300, 200), 2, [&painted] {
    ++painted;
    return solid(300, 200, Qt::gray);
  });
  ui::ImageView view, failed;
  Outcome o, f;
  zq_setImageWithURL(&view, server.url("/cover.png"), drawn, into(o));
  zq_setImageWithURL(&failed, server.url("/missing.png"), drawn, into(f));
  EXPECT_EQ(view.image(), drawn);
  ASSERT_TRUE(spinUntil([&] { return o.calls == 1 && f.calls == 1; }));
  EXPECT_EQ(view.image().size(), QSizeF(8, 6));
  EXPECT_EQ(failed.image(), drawn);
  EXPECT_EQ(painted, 0) << "the placeholder was painted for nobody";
}

TEST_F(WebImages, FailureKeepsThePlaceholder) {
  ui::ImageView view;
  Outcome o;
  zq_setImageWithURL(&view, server.url("/missing.png"), placeholder, into(o));
  ASSERT_TRUE(spinUntil([&] { return o.calls == 1; }));
  EXPECT_TRUE(o.error.has_value());
  EXPECT_TRUE(o.image.isNull());
  EXPECT_EQ(view.image(), placeholder);

  // An empty address fails too and leaves the placeholder.
  Outcome empty;
  zq_setImageWithURL(&view, QString(), placeholder, into(empty));
  ASSERT_TRUE(spinUntil([&] { return empty.calls == 1; }));
  EXPECT_TRUE(empty.error.has_value());
  EXPECT_EQ(view.image(), placeholder);
}

TEST_F(WebImages, AViewGivenNoAddressKeepsWhatItIsGivenAfter) {
  // A reused row: its view was waiting for a cover, then is given none, then shows a
  // picture of its own. Neither the earlier transfer nor the missing address puts
  // anything over that picture later.
  ui::ImageView view;
  view.setFrame(QRectF(0, 0, 40, 30));
  zq_setImageWithURLAtViewSize(&view, server.url("/cover.png"), placeholder);
  zq_setImageWithURLAtViewSize(&view, QString(), placeholder);
  EXPECT_EQ(view.image(), placeholder);
  const ui::Image own{solid(3, 3, Qt::green)};
  view.setImage(own);
  // Answers of the same transfer and of other missing addresses come after the view's
  // would have.
  ui::ImageView sameCover, noCover;
  Outcome cover, none;
  zq_setImageWithURL(&sameCover, server.url("/cover.png"), placeholder, into(cover));
  zq_setImageWithURL(&noCover, QString(), placeholder, into(none));
  ASSERT_TRUE(spinUntil([&] { return cover.calls == 1 && none.calls == 1; }));
  EXPECT_TRUE(none.error.has_value());
  EXPECT_EQ(view.image(), own);
}

TEST_F(WebImages, NotAutoSetAndProcessFormsNeverSetTheImage) {
  ui::ImageView view;
  Outcome o;
  zq_setNotAutoSetImageWithURL(&view, server.url("/cover.png"), placeholder, into(o));
  EXPECT_TRUE(view.image().isNull());  // no placeholder while loading
  ASSERT_TRUE(spinUntil([&] { return o.calls == 1; }));
  EXPECT_EQ(o.image.size(), QSizeF(8, 6));
  EXPECT_TRUE(view.image().isNull());

  Outcome failed;
  zq_setImageWithURLProcessCompleted(&view, server.url("/missing.png"), placeholder, into(failed));
  EXPECT_TRUE(view.image().isNull());
  ASSERT_TRUE(spinUntil([&] { return failed.calls == 1; }));
  EXPECT_TRUE(failed.error.has_value());
  EXPECT_EQ(view.image(), placeholder);  // shown only after the failure

  // A view that goes away receives nothing.
  auto* gone = new ui::ImageView;
  Outcome none;
  zq_setNotAutoSetImageWithURL(gone, server.url("/missing.png"), placeholder, into(none));
  delete gone;
  Outcome marker;
  ui::ImageView other;
  zq_setNotAutoSetImageWithURL(&other, server.url("/missing.png"), placeholder, into(marker));
  ASSERT_TRUE(spinUntil([&] { return marker.calls == 1; }));
  EXPECT_EQ(none.calls, 0);
}

TEST_F(WebImages, AvatarIsCircularAndButtonsGetTheirStateImage) {
  ui::ImageView avatar;
  avatar.setFrame(QRectF(0, 0, 40, 40));
  Outcome o;
  zq_setAvatorWithURL(&avatar, server.url("/cover.png"), placeholder, false, 2, into(o));
  EXPECT_DOUBLE_EQ(avatar.layer().cornerRadius(), 20);
  EXPECT_DOUBLE_EQ(avatar.layer().borderWidth(), 2);
  EXPECT_TRUE(avatar.clipsToBounds());
  ASSERT_TRUE(spinUntil([&] { return o.calls == 1; }));
  EXPECT_EQ(avatar.image().size(), QSizeF(8, 6));

  // Ignoring the cache fetches again although the image is cached.
  Outcome refreshed;
  zq_setAvatorWithURL(&avatar, server.url("/cover.png"), placeholder, true, 0, into(refreshed));
  ASSERT_TRUE(spinUntil([&] { return refreshed.calls == 1; }));
  EXPECT_EQ(hits.load(), 2);

  ui::Button button;
  // Cached: set at once. Failed: the placeholder, shown at the start, stays.
  zq_setImageWithURLStr(&button, server.url("/cover.png"), ui::StateSelected, placeholder);
  EXPECT_EQ(button.imageForState(ui::StateSelected).size(), QSizeF(8, 6));
  zq_setBackgroudImageWithURLStr(&button, server.url("/missing.png"), ui::StateNormal, placeholder);
  EXPECT_EQ(button.backgroundImageForState(ui::StateNormal).size(), placeholder.size());
  // A second load of the address joins the same transfer and completes after the first.
  ui::ImageView marker;
  Outcome joined;
  zq_setNotAutoSetImageWithURL(&marker, server.url("/missing.png"), placeholder, into(joined));
  ASSERT_TRUE(spinUntil([&] { return joined.calls == 1; }));
  EXPECT_EQ(button.backgroundImageForState(ui::StateNormal).size(), placeholder.size());

  exchangeButtonImageWithCoressfadeAnimation(&button, ui::Image(solid(3, 3, Qt::blue)), 0.5f);
  EXPECT_EQ(button.imageForState(ui::StateNormal).size(), QSizeF(3, 3));

  // A button that draws its image into a box of known points gets the picture at the
  // box's pixels (its aspect kept, covering the box); without a box, the whole picture.
  Device::setProfile(DeviceProfile::phone375x667());  // two pixels a point
  ui::Button boxed, whole;
  zq_setImageWithURLStr(&boxed, server.url("/wide.png"), ui::StateNormal, placeholder, QSizeF(36, 36));
  zq_setImageWithURLStr(&whole, server.url("/wide.png"), ui::StateNormal, placeholder);
  ASSERT_TRUE(spinUntil([&] {
    return boxed.imageForState(ui::StateNormal).pixels().size() == QSize(144, 72) &&
           whole.imageForState(ui::StateNormal).pixels().size() == QSize(400, 200);
  }));
}

TEST_F(WebImages, EscapingAndTheProxyForm) {
  EXPECT_EQ(escapedImageUrlText(QStringLiteral("http://h.test/封面 1.png?a=1&b=%20")).toStdString(),
            "http://h.test/%E5%B0%81%E9%9D%A2%201.png?a=1&b=%20");
  EXPECT_EQ(checkFreeFlowWithUrl(QStringLiteral("http://img.example/cover.png")), "http://img.example/cover.png");

  UrlInterceptors::registerInterceptor(std::make_shared<ToServer>(server.url()));
  EXPECT_EQ(checkFreeFlowWithUrl(QStringLiteral("http://img.example/cover.png")), server.url("/cover.png"));
  // The net layer sends the load through the proxy; the completion names the proxy form.
  ui::ImageView view;
  Outcome o;
  zq_setImageWithURL(&view, QStringLiteral("http://img.example/cover.png"), placeholder, into(o));
  ASSERT_TRUE(spinUntil([&] { return o.calls == 1; }));
  EXPECT_FALSE(o.error.has_value());
  EXPECT_EQ(o.url, QUrl(server.url("/cover.png")));
  EXPECT_EQ(hits.load(), 1);
  // The cache keeps the plain address: a second load is a hit.
  ui::ImageView second;
  zq_setImageWithURL(&second, QStringLiteral("http://img.example/cover.png"), placeholder);
  EXPECT_EQ(second.image().size(), QSizeF(8, 6));
}

}  // namespace

}  // namespace web_image_test
