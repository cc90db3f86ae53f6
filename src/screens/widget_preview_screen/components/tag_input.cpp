/*
 * Keeps a list of tags and mirrors it as chips in front of a text field. m_tags is the source:
 * submit() and removeTag() change it first, then rebuildChips() recreates the chips, and
 * tagsChanged() goes out last, so listeners find the chips in step with the list.
 */
#include "screens/widget_preview_screen/components/tag_input.h"

#include "kit/flow_layout.h"
#include "screens/widget_preview_screen/components/tag_chip.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QLineEdit>

namespace Gallery {

namespace {
constexpr int kFlowSpacing = 8;
} // namespace

TagInput::TagInput(const QStringList &initialTags, const QString &hint, QWidget *parent)
    : QWidget(parent), m_tags(initialTags), m_flow(new FlowLayout(kFlowSpacing, this)), m_field(new QLineEdit) {
    GalleryTheme::styleField(m_field, GalleryStyle::bodyMedium);
    m_field->setFrame(false);
    m_field->setPlaceholderText(hint);
    m_field->setTextMargins(12, 8, 12, 8);
    m_field->setMaximumWidth(GalleryStyle::tagFieldMaxWidth);
    m_field->setFixedWidth(GalleryStyle::tagFieldMaxWidth);
    m_flow->addWidget(m_field);
    connect(m_field, &QLineEdit::returnPressed, this, &TagInput::submit);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    rebuildChips();
}

QList<TagChip *> TagInput::chips() const { return findChildren<TagChip *>(QString(), Qt::FindDirectChildrenOnly); }

void TagInput::submit() {
    const QString text = m_field->text();
    // A rejected text stays in the field for the user to edit.
    if (text.isEmpty() || m_tags.contains(text)) return;
    m_tags.append(text);
    m_field->clear();
    rebuildChips();
    emit tagsChanged(m_tags);
}

void TagInput::removeTag(const QString &tag) {
    const qsizetype index = m_tags.indexOf(tag);
    if (index < 0) return;
    m_tags.removeAt(index);
    rebuildChips();
    emit tagsChanged(m_tags);
}

void TagInput::rebuildChips() {
    for (TagChip *chip : chips()) {
        m_flow->removeWidget(chip);
        // A rebuild can start from a chip's own deleteRequested() signal, so deleting the chip at
        // once would destroy the sender during its emission.
        chip->deleteLater();
        // Detached now because chips() searches the direct children and would otherwise still find
        // it until the deferred deletion.
        chip->setParent(nullptr);
    }
    for (qsizetype i = 0; i < m_tags.size(); ++i) {
        auto *chip = new TagChip(m_tags[i]);
        const QString tag = m_tags[i];
        connect(chip, &TagChip::deleteRequested, this, [this, tag] { removeTag(tag); });
        // The field was added first, so inserting at i keeps the chips in tag order and pushes the
        // field to the end.
        m_flow->insertWidget(int(i), chip);
        // A chip made after the input became visible has missed its parent's show.
        chip->show();
    }
    updateGeometry();
}

} // namespace Gallery
