// The catalogue's pages of the mobile web site (the discovery tab's tiles open them): one
// small page each, drawn in the style of the help pages, with the tile's picture on top.
#include "CatalogueService.h"

namespace zqs {

using namespace demo;

std::vector<std::string> CatalogueService::webPagePaths() const {
  std::vector<std::string> paths;
  for (const WebPage& page : m_catalogue.webPages) paths.push_back(page.path.toStdString());
  return paths;
}

std::optional<std::string> CatalogueService::webPage(const std::string& path) const {
  const WebPage* page = m_catalogue.webPage(QString::fromStdString(path));
  if (!page) return std::nullopt;
  QString body;
  for (const QString& paragraph : page->paragraphs) body += QStringLiteral("<p>%1</p>\n").arg(paragraph.toHtmlEscaped());
  const QString html = QStringLiteral(
                           "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"UTF-8\">\n"
                           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                           "<title>%1-墨鲸听书</title>\n</head>\n"
                           "<body style=\"margin:0;padding:16px;background:#fff;color:#333;font-size:15px;"
                           "font-family:sans-serif;line-height:1.6\">\n"
                           "<img src=\"${BASE_URL}/files/images/%2\" alt=\"\" style=\"display:block;width:100%;"
                           "border-radius:6px;margin:0 0 12px\">\n"
                           "<h2 style=\"color:#25bfa0;font-size:17px;margin:0 0 4px\">%1</h2>\n"
                           "<p style=\"color:#878787;font-size:13px;margin:0 0 12px\">%3</p>\n%4"
                           "</body>\n</html>\n")
                           .arg(page->title.toHtmlEscaped(), page->picture.toHtmlEscaped(), page->line.toHtmlEscaped(), body);
  return html.toStdString();
}

}  // namespace zqs
