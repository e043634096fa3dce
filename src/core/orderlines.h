#pragma once

/// What the lines of an order with a cellarman mean for their bottles, in the terms of their rows: one rule for the
/// screens, the cellar loader and the synchronisation.
namespace OrderLines {

inline constexpr int withdrawal = 2;
inline constexpr int accepted = 1;
inline constexpr int cancelled = 4;

/// An SQL condition on a row of BouteilleTransaction, named without an alias: a line of a withdrawal that the
/// cellarman cancelled and the user did not take in. He keeps its bottle, in his cellar, whatever the user answered
/// before (a line taken in has its copy in the user's cellar, which stands for the bottle).
inline constexpr char kept[] = "(BouteilleTransaction_destStatus IS 4 AND BouteilleTransaction_sourceStatus IS NOT 1 "
                               "AND Transaction_id IN (SELECT Transaction_id FROM `Transaction` "
                               "WHERE Transaction_type = 2))";

} // namespace OrderLines
