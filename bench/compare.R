# Base R's in-memory item analysis, or psych's score.multiple.choice, of the answers that
# taviro-generate wrote; prints the seconds the analysis took, wall clock and processor (user plus
# system), reading the file not counted.
# Rscript compare.R base|psych ANSWERS SUBJECTS ITEMS
args <- commandArgs(trailingOnly = TRUE)
what <- args[1]
n <- as.integer(args[3])
items <- as.integer(args[4])
con <- file(args[2], "rb")
bytes <- readBin(con, "raw", (n + 1) * items)
close(con)
m <- matrix(as.integer(bytes), nrow = n + 1, ncol = items, byrow = TRUE)
key <- m[1, ]
answers <- m[-1, , drop = FALSE]
answers[answers == 0L] <- NA_integer_
rm(bytes, m)
invisible(gc())

if (what == "base") {
  times <- system.time({
    # Scores, the test score, item-total correlations, split-half reliability, groups of 27 %,
    # difficulty, discrimination and every option's count.
    right <- sweep(answers, 2, key, "==")
    right[is.na(right)] <- FALSE
    scored <- right * 1
    total <- rowSums(scored)
    correlation <- cor(scored, total)
    halves <- cor(rowSums(scored[, c(TRUE, FALSE)]), rowSums(scored[, c(FALSE, TRUE)]))
    reliability <- 2 * halves / (1 + halves)
    ranked <- order(total, decreasing = TRUE)
    size <- round(0.27 * n)
    upper <- ranked[seq_len(size)]
    lower <- ranked[(n - size + 1):n]
    difficulty <- colMeans(scored)
    discrimination <- colMeans(scored[upper, ]) - colMeans(scored[lower, ])
    options <- apply(answers, 2, function(column) tabulate(column, nbins = 5))
  })
} else {
  suppressPackageStartupMessages(library(psych))
  times <- system.time(
    result <- score.multiple.choice(key, answers, score = TRUE, short = TRUE)
  )
}
cat(sprintf("%.3f %.3f\n", times[["elapsed"]], times[["user.self"]] + times[["sys.self"]]))
