// The attached-recommendation row: link and person modes by the first entity, button
// widths and separators for one to five links, the "name | description" text made once,
// taps by position and spoken labels; both modes rendered.
#include "models/ZQEntity.h"
#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "store/ui/home/AttachRecommendButton.h"
#include "store/ui/home/ZQAttachRecommendCell.h"
#include "ApiTestSupport.h"
#include "support/TestSupport.h"
#include <cmath>
#include "widgets/ui/status/AccessibilityTexts.h"

#include <gtest/gtest.h>

using namespace zq;
using namespace zq::ui;

namespace attach_recommend_cell_test {
namespace {

// The defaults make a plain link: type 0 with a fixed name. The tests pass type 4 for a person.
// The description is stored as given, so a null QString() stays distinct from an empty one, a
// difference the people test relies on.
std::shared_ptr<ZQEntity> link(const QString& desc, qint64 type = 0, const QString& name = QStringLiteral("书")) {
  auto e = std::make_shared<ZQEntity>();
  e->et_type = type;
  e->et_name = name;
  e->et_desc = desc;
  return e;
}

// Records what the cell reports, in order. It keeps the shared pointers themselves, so a test can
// check both how many taps were reported and which entity each one carried.
class Receiver : public ZQAttachRecommendCellDelegate {
 public:
  void touchAttachRecommendEntity(ZQAttachRecommendCell*, const std::shared_ptr<ZQEntity>& entity) override {
    touched.append(entity);
  }
  ZQList<ZQEntity> touched;
};

// Each test gets one cell in a window, with fixed text widths so that frames can be computed by
// hand. The receiver is a member, so it is still alive when TearDown drops the window and the
// views that may refer to it.
class AttachRecommendCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The device profile is global state, so the previous one is kept here and put back in
    // TearDown for the tests that follow.
    saved = Device::profile();
    Device::setProfile(DeviceProfile::phone375x667());
    // Must come before the cell is created, because its labels take their fonts when they are
    // made. With these metrics a Chinese character at size 14 is 14 wide and a digit 0.55 × 14 =
    // 7.7.
    TextMetrics::install(std::make_shared<FixedMetrics>());
    ImageStore::registerPlaceholder("enter2", QSizeF(14, 14), QColor(190, 190, 190));
    ImageStore::registerPlaceholder("default_head", QSizeF(24, 24), QColor(200, 160, 120));
    driver = std::make_unique<UiDriver>();
    window = std::make_unique<Window>();
    root = new View(window->bounds());
    root->setBackgroundColor(QColor(238, 238, 238));
    window->setRootView(root);
    window->makeKeyAndVisible();
    cell = new ZQAttachRecommendCell(TableViewCell::Style::Default, "attach");
    // The expected button frames all follow from this 375 × 40 row: 375 / 2 = 187.5 and 375 / 3 =
    // 125.
    cell->setFrame(QRectF(0, 0, 375, 40));
    root->addSubview(cell);
    cell->setDelegate(&receiver);
  }
  void TearDown() override {
    // The window goes first, while the driver still exists to settle whatever closing it has
    // queued.
    window.reset();
    driver->settle();
    driver.reset();
    TextMetrics::install(nullptr);
    Device::setProfile(saved);
  }
  // Returned from left to right, so index i is also the button's position when frames are
  // compared.
  QList<AttachRecommendButton*> visibleButtons() const {
    QList<AttachRecommendButton*> out;
    for (auto* b : {cell->leftBtn(), cell->midBtn(), cell->rightBtn()})
      if (!b->isHidden()) out << b;
    return out;
  }

  DeviceProfile saved;
  std::unique_ptr<UiDriver> driver;
  std::unique_ptr<Window> window;
  View* root = nullptr;
  ZQAttachRecommendCell* cell = nullptr;
  Receiver receiver;
};

TEST_F(AttachRecommendCellTest, LinkButtonsShareTheWidthWithSeparatorsBetween) {
  // The width is 375 divided by the buttons shown, not by the links given: five links still give
  // three buttons of 125. Only a single link gets the arrow style.
  const struct {
    int links;
    int shown;
    double width;
    bool sep1, sep2;
    qint64 leftStyle;
  } cases[] = {
      {1, 1, 375, false, false, AttachRecommendButton::kStyleArrow},
      {2, 2, 187.5, true, false, AttachRecommendButton::kStyleText},
      {3, 3, 125, true, true, AttachRecommendButton::kStyleText},
      {5, 3, 125, true, true, AttachRecommendButton::kStyleText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.links);
    ZQList<ZQEntity> list;
    for (int i = 0; i < c.links; ++i) list << link(QStringLiteral("理由%1").arg(i));
    // One cell takes all the cases in turn, as a reused table row would, so buttons and separators
    // hidden by an earlier list must come back for a longer one.
    cell->setDataSource(list);
    driver->settle();
    const auto buttons = visibleButtons();
    ASSERT_EQ(buttons.size(), c.shown);
    for (int i = 0; i < c.shown; ++i) EXPECT_EQ(buttons[i]->frame(), QRectF(i * c.width, 0, c.width, 40));
    EXPECT_EQ(!cell->separatorV_1()->isHidden(), c.sep1);
    EXPECT_EQ(!cell->separatorV_2()->isHidden(), c.sep2);
    if (c.sep1) {
      EXPECT_EQ(cell->separatorV_1()->frame().x(), c.width);
    }
    if (c.sep2) {
      EXPECT_EQ(cell->separatorV_2()->frame().x(), 2 * c.width);
    }
    EXPECT_EQ(cell->leftBtn()->curStyle(), c.leftStyle);
    EXPECT_FALSE(cell->topLineV()->isHidden());
    EXPECT_EQ(cell->dataSouce().size(), c.links);  // kept whole
  }
  // Five links: a tap on the right button reports the third.
  ASSERT_TRUE(driver->tap(cell->rightBtn()));
  ASSERT_EQ(receiver.touched.size(), 1);
  EXPECT_EQ(receiver.touched[0]->et_desc, "理由2");

  // One link: text and arrow centred as one group ("理由0" is 2 × 14 + 7.7 wide).
  cell->setDataSource({link(QStringLiteral("理由0"))});
  driver->settle();
  const double t = 2 * 14 + 0.55 * 14;
  // The 24 is the gap of 10 plus the arrow's 14. With t = 35.7 the text starts at 157.65 and the
  // arrow at 203.35, which leaves 157.65 free on the right as well.
  const double x0 = (375 - t - 24) / 2;
  EXPECT_DOUBLE_EQ(cell->leftBtn()->titleL()->frame().x(), x0);
  EXPECT_DOUBLE_EQ(cell->leftBtn()->rightIV()->frame().x(), x0 + t + 10);

  // An empty list hides everything and keeps the last list.
  cell->setDataSource({});
  EXPECT_TRUE(visibleButtons().isEmpty());
  EXPECT_TRUE(cell->topLineV()->isHidden());
  // Whether the tap lands does not matter here; it fails only if a landed tap also reports a
  // second entity. The next line checks the count in either case.
  EXPECT_FALSE(driver->tap(cell->leftBtn()) && receiver.touched.size() > 1);
  EXPECT_EQ(receiver.touched.size(), 1);
}

TEST_F(AttachRecommendCellTest, PeopleShowNameAndDescriptionOnceAndAtMostTwo) {
  // The same object is handed over twice below. If the joined text were built again from its own
  // result, the second pass would show "A | A | B".
  auto announcer = link(QStringLiteral("B"), 4, QStringLiteral("A"));
  cell->setDataSource({announcer});
  EXPECT_EQ(cell->leftBtn()->titleL()->text(), "A | B");
  cell->setDataSource({announcer});
  EXPECT_EQ(cell->leftBtn()->titleL()->text(), "A | B");  // not doubled
  EXPECT_EQ(cell->leftBtn()->curStyle(), AttachRecommendButton::kStyleIcon);
  EXPECT_FALSE(cell->leftBtn()->leftIV()->isHidden());

  cell->setDataSource({link(QStringLiteral(""), 4, QStringLiteral("A"))});
  EXPECT_EQ(cell->leftBtn()->titleL()->text(), "A | ");
  // A null description gives no text at all, not even the name, whereas the empty one above still
  // gives "A | ". The entity's null must survive being shown.
  auto silent = link(QString(), 4, QStringLiteral("A"));
  cell->setDataSource({silent});
  EXPECT_TRUE(silent->et_desc.isNull());
  EXPECT_EQ(cell->leftBtn()->titleL()->text(), "");

  // Two or more people: the first two, by name, half the width each; a link in second
  // place is shown as a person too.
  cell->setDataSource({link("x", 4, "甲"), link("y", 0, "乙"), link("z", 4, "丙")});
  driver->settle();
  const auto buttons = visibleButtons();
  ASSERT_EQ(buttons.size(), 2);
  EXPECT_EQ(buttons[0]->titleL()->text(), "甲");
  EXPECT_EQ(buttons[1]->titleL()->text(), "乙");
  // The first entity sets the mode for the whole row, so this type 0 entity gets the icon style
  // too.
  EXPECT_EQ(buttons[1]->curStyle(), AttachRecommendButton::kStyleIcon);
  EXPECT_EQ(buttons[1]->frame(), QRectF(187.5, 0, 187.5, 40));
  EXPECT_TRUE(cell->separatorV_2()->isHidden());

  // A text wider than the button is cut to B − 50 in the icon style.
  cell->setDataSource({link(QString(40, QChar(0x4e66)), 4, QStringLiteral("长"))});
  driver->settle();
  EXPECT_DOUBLE_EQ(cell->leftBtn()->titleL()->frame().width(), 375 - 50);
}

TEST_F(AttachRecommendCellTest, ButtonsSpeakTheirEntityAndRenderInBothModes) {
  cell->setDataSource({link("新书速递", 0, "书名"), link("外链", 7, QString())});
  QStringList labels;
  // The unused right button must not appear among the spoken elements, hence exactly two labels
  // for two entities.
  for (View* v : driver->accessibilityElements(cell)) labels << v->accessibilityLabel();
  ASSERT_EQ(labels.size(), 2);
  EXPECT_TRUE(labels[0].endsWith(",书名")) << labels[0].toStdString();
  // This entity has no name, so its label ends with the description instead.
  EXPECT_TRUE(labels[1].endsWith("外链")) << labels[1].toStdString();
  EXPECT_EQ(cell->midBtn()->accessibilityTraits(), accessibility::attachRecommendTraits(7));
  EXPECT_NE(cell->leftBtn()->accessibilityTraits(), cell->midBtn()->accessibilityTraits());

  TextMetrics::install(nullptr);  // real fonts for the pictures
  auto* people = new ZQAttachRecommendCell(TableViewCell::Style::Default, "attach");
  people->setFrame(QRectF(0, 44, 375, 40));
  root->addSubview(people);
  people->setDataSource({link("人气主播", 4, "白露")});
  auto* three = new ZQAttachRecommendCell(TableViewCell::Style::Default, "attach");
  three->setFrame(QRectF(0, 88, 375, 40));
  root->addSubview(three);
  three->setDataSource({link("悬疑精选"), link("本周新书"), link("很长很长很长的一条推荐理由文字")});
  delete cell;  // its labels took the arithmetic fonts
  cell = nullptr;
  auto* one = new ZQAttachRecommendCell(TableViewCell::Style::Default, "attach");
  one->setFrame(QRectF(0, 0, 375, 40));
  root->addSubview(one);
  one->setDataSource({link("查看全部排行榜")});
  // The rows start at 0, 44 and 88, so the last one ends at 128; the root is cut to 132 to keep
  // empty window space out of the picture.
  root->setFrame(QRectF(0, 0, 375, 132));
  driver->settle();
  // Checks only that a picture was written; its pixels are not compared with anything.
  EXPECT_FALSE(driver->savePng(zq::test::outputDir() + "/store", "AttachRecommendCell_modes", root).isEmpty());
}

// A person's picture from the local service, decoded at the icon's size.
class AttachRecommendPicture : public zq::test::ActionTest {};

TEST_F(AttachRecommendPicture, APersonsPictureIsDecodedAtTheIconsSize) {
  const DeviceProfile saved = Device::profile();
  Device::setProfile(DeviceProfile::phone375x667());
  // Declared before the window so that it is destroyed after it, the same order as TearDown in the
  // other fixture.
  UiDriver driver;
  Window window;
  auto* root = new View(window.bounds());
  window.setRootView(root);
  window.makeKeyAndVisible();
  auto* cell = new ZQAttachRecommendCell(TableViewCell::Style::Default, "attach");
  cell->setFrame(QRectF(0, 0, 375, 40));
  root->addSubview(cell);
  auto person = link(QStringLiteral("B"), 4, QStringLiteral("A"));
  // Set before the entity reaches the cell, which starts from the cover it finds at that moment.
  person->et_cover = service->baseUrl() + "/files/images/programmes/209.png";  // 400 × 400
  cell->setDataSource({person});
  ImageView* icon = cell->leftBtn()->leftIV();
  // The picture arrives asynchronously, so each pass settles the UI and looks again. A registered
  // placeholder carries a name and a loaded picture has none, which tells the two apart.
  ASSERT_TRUE(zq::test::spinUntil([&] {
    driver.settle();
    return !icon->image().isNull() && icon->image().name().isEmpty();  // not the named placeholder
  }));
  const QSizeF side = icon->frame().size();
  // Two pixels per point, rounded up: a side of 24 would give 48 pixels, far below the source's
  // 400. Decoding at full size would fail here.
  EXPECT_EQ(icon->image().pixels().size(), QSize(int(std::ceil(side.width() * 2)), int(std::ceil(side.height() * 2))));
  Device::setProfile(saved);
}

}  // namespace

}  // namespace attach_recommend_cell_test
