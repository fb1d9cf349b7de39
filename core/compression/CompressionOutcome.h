#pragma once
// What a run made of one photo: a smaller copy, or nothing ("unchanged", whatever the reason).

#include "core/compression/CompressedPhoto.h"
#include "core/compression/CompressionManager.h"

#include <optional>

class CompressionOutcome
{
public:
    // Why a photo stayed unchanged. Only people who ask why (the command line) read it; the
    // outcome is the same whatever it says.
    enum class Cause {
        None,          // compressed
        NotOnDevice,   // no local file (only in cloud storage, or gone from the library)
        NoRunFolder,   // the run's output folder could not be made
        Engine,        // the engine answered no; report() says why
    };

    static CompressionOutcome compressed(CompressedPhoto photo, CompressionReport report = {})
    {
        CompressionOutcome outcome;
        outcome.m_photo = std::move(photo);
        outcome.m_report = report;
        return outcome;
    }
    static CompressionOutcome unchanged(Cause cause, CompressionReport report = {})
    {
        CompressionOutcome outcome;
        outcome.m_cause = cause;
        outcome.m_report = report;
        return outcome;
    }

    [[nodiscard]] bool isCompressed() const { return m_photo.has_value(); }
    // Only for a compressed outcome.
    [[nodiscard]] const CompressedPhoto &photo() const { return *m_photo; }
    [[nodiscard]] Cause cause() const { return m_cause; }
    // The engine's own account (sizes, pixel size, reason); empty when the engine never ran.
    [[nodiscard]] const CompressionReport &report() const { return m_report; }
    [[nodiscard]] CompressionFailure failure() const { return m_report.reason; }

private:
    CompressionOutcome() = default;
    std::optional<CompressedPhoto> m_photo;
    Cause m_cause = Cause::None;
    CompressionReport m_report;
};
