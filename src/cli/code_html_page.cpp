/*
 * Turns generated source text into one HTML page, with a section for each output. codeHtmlPage
 * writes the head and the style rules, then passes each text to colouredCode, which splits it into
 * lines and coloured spans. Colours come from CodeSpans in both places, and cssColor converts them
 * to the CSS form.
 */
#include "cli/code_html_page.h"

#include "generators/code_spans.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The mask drops the alpha byte, and the padding keeps six digits: 0xFF0000FF becomes "ff" and
// then "#0000ff". Without the padding "#ff" would not be a valid CSS colour.
QString cssColor(std::uint32_t argb) { return u'#' + QString::number(argb & 0xFFFFFF, 16).rightJustified(6, u'0'); }

QString colouredCode(const QString &code) {
    QString html;
    for (QStringView line : CodeSpans::shownLines(code)) {
        for (const CodeSpans::Span &span : CodeSpans::lineSpans(line)) {
            // Escaping comes after the cut, because span offsets count characters of the raw line;
            // escaping "<" to "&lt;" first would shift them.
            const QString text = line.mid(span.start, span.length).toString().toHtmlEscaped();
            // Plain text needs no span, since the page's rule for "pre" already gives it the plain
            // colour.
            if (span.kind == CodeSpans::Kind::Plain)
                html += text;
            else
                html +=
                    u"<span style=\"color:"_s + cssColor(CodeSpans::color(span.kind)) + u"\">"_s + text + u"</span>"_s;
        }
        html += u'\n';
    }
    return html;
}

} // namespace

QString codeHtmlPage(const QString &title, const std::vector<std::pair<QString, QString>> &outputs) {
    QString html = u"<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>"_s +
                   title.toHtmlEscaped() + u"</title>\n<style>\n"_s +
                   u"body{margin:0;padding:24px;background:#121212;color:#fff;font-family:sans-serif}\n"
                   "section{margin-bottom:24px;border-radius:8px;background:"_s +
                   cssColor(CodeSpans::background) +
                   u";padding:16px;overflow-x:auto}\n"
                   "h2,pre{margin:0;font:14px/1.5 ui-monospace,Menlo,Consolas,monospace;white-space:pre}\n"
                   "h2{color:"_s +
                   cssColor(CodeSpans::color(CodeSpans::Kind::Comment)) +
                   u";margin-bottom:8px}\n"
                   "pre{color:"_s +
                   cssColor(CodeSpans::color(CodeSpans::Kind::Plain)) + u"}\n</style>\n</head>\n<body>\n"_s;
    // The display name is lowercased with its spaces kept, so "HTTP Service" is headed "// http
    // service.dart".
    for (const auto &[name, text] : outputs)
        html += u"<section>\n<h2>// "_s + (name.toLower() + u".dart"_s).toHtmlEscaped() + u"</h2>\n<pre>"_s +
                colouredCode(text) + u"</pre>\n</section>\n"_s;
    return html + u"</body>\n</html>\n"_s;
}
