// The account area's art tables: every icon's glyph is one the icon font has (a misspelt
// glyph draws nothing), the forms' button backgrounds are faces, and a platform's bound
// and unbound icons differ.
#include <gtest/gtest.h>

#include <map>

#include "account/ui/security/ZQSecurityArt.h"
#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"

namespace zq::test {
namespace {

using ui::ImageStore;
using Kind = ImageStore::ArtKind;

TEST(AccountArt, GlyphsExistButtonsAreFacesAndBindingStatesDiffer) {
  registerSecurityArt();  // the login forms' table comes with it
  std::map<QString, ImageStore::ArtEntry> art;
  for (const auto& e : ImageStore::registeredArt())
    if (e.table.startsWith(QLatin1String("account."))) art.emplace(e.name, e);
  ASSERT_FALSE(art.empty());
  for (const auto& [name, e] : art) {
    if (e.kind != Kind::Icon) continue;
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(ui::IconFont::outline(e.glyph, 24).isEmpty()) << e.glyph.toStdString();
  }
  for (const char* face : {"ensure_button", "ensure_click_button", "qq_login_button", "qq_login_click_button",
                           "choice_button", "choice_click_button", "resend_button", "resend_click_button"}) {
    SCOPED_TRACE(face);
    ASSERT_EQ(art.count(QString::fromLatin1(face)), 1u);
    EXPECT_EQ(art.at(QString::fromLatin1(face)).kind, Kind::Face);
  }
  for (const char* icon : {"xl_login", "tx_login", "wx_login", "pack_button"}) {
    SCOPED_TRACE(icon);
    ASSERT_EQ(art.count(QString::fromLatin1(icon)), 1u);
    EXPECT_FALSE(ImageStore::named(QString::fromLatin1(icon)).isNull());
  }
  // Bound and unbound: the same glyph, told apart by colour.
  for (const char* platform : {"weixin", "qq", "weibo"}) {
    SCOPED_TRACE(platform);
    const ui::Image bound = ImageStore::named(QStringLiteral("%1_binding").arg(QLatin1String(platform)));
    const ui::Image unbound = ImageStore::named(QStringLiteral("%1_unbinding").arg(QLatin1String(platform)));
    ASSERT_FALSE(bound.isNull());
    ASSERT_FALSE(unbound.isNull());
    EXPECT_EQ(bound.size(), QSizeF(22, 18));
    EXPECT_NE(bound.pixels(), unbound.pixels());
  }
}

}  // namespace
}  // namespace zq::test
