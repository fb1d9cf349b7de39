#pragma once
// Counts completed compression runs and asks for a rating at most once per launch,
// never on the first launch ever, and only after enough runs.

class ReviewPrompt;

class ReviewsHelper
{
public:
    static ReviewsHelper &shared();

    explicit ReviewsHelper(ReviewPrompt &prompt);

    void registerLaunch();
    void registerActions(int count);

    static constexpr int actionsRequiredForReview = 2;
    [[nodiscard]] bool hasRegisteredLaunch() const { return m_hasRegisteredLaunch; }
    [[nodiscard]] bool isFirstLaunch() const { return m_isFirstLaunch; }
    [[nodiscard]] bool hasRequestedReviewThisLaunch() const { return m_hasRequestedReviewThisLaunch; }

private:
    ReviewPrompt &m_prompt;
    bool m_hasRegisteredLaunch = false;
    bool m_isFirstLaunch = true;
    bool m_hasRequestedReviewThisLaunch = false;
};
