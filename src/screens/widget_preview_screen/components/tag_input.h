#pragma once

#include <QStringList>
#include <QWidget>

class FlowLayout;
class QLineEdit;

namespace Gallery {

class TagChip;

// Tags as chips, followed by a field that adds one. Submitting adds the text
// unless it is empty or already a tag (compared exactly, not trimmed);
// deleting a chip removes the first tag with its text. tagsChanged hands out
// the component's own list.
class TagInput : public QWidget {
    Q_OBJECT
public:
    TagInput(const QStringList &initialTags, const QString &hint, QWidget *parent = nullptr);

    const QStringList &tags() const { return m_tags; }
    QLineEdit *field() const { return m_field; }
    QList<TagChip *> chips() const;

    void submit();
    void removeTag(const QString &tag);

signals:
    void tagsChanged(const QStringList &tags);

private:
    void rebuildChips();

    QStringList m_tags;
    FlowLayout *m_flow;
    QLineEdit *m_field;
};

} // namespace Gallery
