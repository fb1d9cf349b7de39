#pragma once
// The answer of a fetch: an ordered, immutable list of assets or albums.

#include <QList>
#include <functional>
#include <optional>

template<typename T>
class FetchResult
{
public:
    FetchResult() = default;
    explicit FetchResult(QList<T> objects) : m_objects(std::move(objects)) {}

    [[nodiscard]] qsizetype count() const { return m_objects.size(); }
    [[nodiscard]] bool isEmpty() const { return m_objects.isEmpty(); }

    // index must be below count().
    [[nodiscard]] const T &objectAtIndex(qsizetype index) const { return m_objects.at(index); }
    [[nodiscard]] std::optional<T> firstObject() const
    {
        return m_objects.isEmpty() ? std::nullopt : std::optional<T>(m_objects.first());
    }
    [[nodiscard]] std::optional<T> lastObject() const
    {
        return m_objects.isEmpty() ? std::nullopt : std::optional<T>(m_objects.last());
    }
    // The objects from `from` on, at most `length` of them (clamped to the result).
    [[nodiscard]] QList<T> objectsAtIndexes(qsizetype from, qsizetype length) const
    {
        if (from < 0 || from >= m_objects.size() || length <= 0)
            return {};
        return m_objects.mid(from, length);
    }
    // Visits every object in order until the visitor sets *stop.
    void enumerateObjects(const std::function<void(const T &, qsizetype, bool *stop)> &visit) const
    {
        bool stop = false;
        for (qsizetype i = 0; i < m_objects.size() && !stop; ++i)
            visit(m_objects.at(i), i, &stop);
    }

    [[nodiscard]] const QList<T> &objects() const { return m_objects; }
    auto begin() const { return m_objects.cbegin(); }
    auto end() const { return m_objects.cend(); }

private:
    QList<T> m_objects;
};
