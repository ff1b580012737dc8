# Turns the probe's lines into the benchmark's tables and goals: "start=S kind=K
# startup_ms=T" (the starts one at a time; start 0 is the warm-up) into the start-ups'
# medians, quartiles and the median of the game's ratios to the idle floor's, round by round; "run=R kind=K
# name=value ..." (several runs of the idle floor, the work floor and the game side by side)
# into medians with min and max and the game's ratio to its floor run by run.
#   awk [-v memory_at=S] [-v columns="KEY..."] [-v memory_key=KEY] [-v start_goal=R]
#       [-v memory_goal=R] [-v cpu_goal=R] -f summarise.awk STARTS [RUNS]
# columns: the run figures shown, from rss_kib private_kib cpu_pct vcs_per_s server_pct
# server_rss_kib gpu_pct gpu_private_kib browser_pct browser_private_kib (the first three
# unless given); memory_key: the memory that the goal is on (rss_kib unless given); the
# goals: the game's ratios to its floors for the start-up (1.15), memory (1.25) and CPU in
# play (0.6). Without run lines only the starts are shown.

function sortn(a, n,    i, j, t) {
    for (i = 2; i <= n; i++) {
        t = a[i]
        for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]
        a[j + 1] = t
    }
}
function median(a, n) {
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
# The p-quantile of the n sorted values in a, interpolated between the two nearest.
function quantile(a, n, p,    h, i) {
    h = (n - 1) * p + 1
    i = int(h)
    return i >= n ? a[n] : a[i] + (h - i) * (a[i + 1] - a[i])
}
# The median of the values a holds at the n rounds drawn in pick.
function pickedMedian(a, pick, n,    i, b) {
    for (i = 1; i <= n; i++) b[i] = a[pick[i]]
    sortn(b, n)
    return median(b, n)
}

# "median (min-max)" of the n values in a, printed with format f.
function cell(a, n, f,    m) {
    if (n == 0) return "-"
    sortn(a, n)
    m = median(a, n)
    return sprintf(f " (" f "-" f ")", m, a[1], a[n])
}
function collect(kind, key, out,    r, n) {
    n = 0
    for (r = 1; r <= runs; r++)
        if ((r, kind, key) in v) out[++n] = v[r, kind, key] * ((key in scale) ? scale[key] : 1)
    return n
}
# Timer ticks and repaints a second that the game needs with r of its 12 slots rising: a
# rising slot ticks every 300 ms and changes its picture at 16 of its 19 steps; a waiting slot
# ticks about once a second; the score timer ticks once a second and, as misses mount, its
# text changes about as often.
function needed(r) {
    return r * 10 / 3 + (12 - r) * 1.03 + 1 + r * (16 / 19) * (10 / 3) + 1
}
function verdict(ratios, n, limit,    m) {
    if (n == 0) return "-"
    sortn(ratios, n)
    m = median(ratios, n)
    return sprintf("%.2f %s", m, m <= limit ? "met" : "NOT MET")
}

{
    run = 0
    for (i = 1; i <= NF; i++) {
        split($i, kv, "=")
        field[kv[1]] = kv[2]
    }
    if ("start" in field) {
        kind = field["kind"]
        if (field["start"] == 0) warmup[kind] = field["startup_ms"]
        else started[kind, ++nstarted[kind]] = field["startup_ms"]
        delete field
        next
    }
    run = field["run"]
    kind = field["kind"]
    if (run > runs) runs = run
    for (k in field)
        if (k != "run" && k != "kind") v[run, kind, k] = field[k]
    delete field
}

# The starts' table: median, quartiles, min and max of each program, its warm-up start apart.
function startTable(    i, j, k, n, a) {
    printf "%d starts of each, one program at a time, interleaved; the first start of each " \
        "(cold caches) is left out\n\n", nstarted["game"]
    printf "%-13s %-9s %-22s %-15s %s\n", "start-up ms", "median", "quartiles (IQR)", \
        "min-max", "left-out first"
    for (i = 1; i <= 3; i++) {
        k = kinds[i]
        n = nstarted[k]
        if (n == 0) continue
        delete a
        for (j = 1; j <= n; j++) a[j] = started[k, j]
        sortn(a, n)
        startMedian[k] = median(a, n)
        printf "%-13s %-9.1f %-22s %-15s %s\n", label[k], startMedian[k], \
            sprintf("%.1f-%.1f (%.1f)", quantile(a, n, 0.25), quantile(a, n, 0.75), \
                quantile(a, n, 0.75) - quantile(a, n, 0.25)), \
            sprintf("%.1f-%.1f", a[1], a[n]), (k in warmup) ? sprintf("%.1f", warmup[k]) : "-"
    }
}
# The game's start-up against the idle floor's in the same round, which the machine treated
# alike (the two started a moment apart); the median of those ratios, with a 95% interval from
# resampling the rounds (percentile bootstrap; a fixed seed, so that a run's table is
# reproducible). A machine that is slow for a while slows both of a round, not the ratio.
function startVerdict() {
    return sprintf("%.2f %s (interval %.2f-%.2f%s)", ratio["startup_ms"], \
        ratio["startup_ms"] <= start_goal ? "met" : "NOT MET", startLow, startHigh, \
        (startLow <= start_goal) == (startHigh <= start_goal) ? "" : \
            sprintf(", on both sides of %.2f", start_goal))
}
function startRatio(    n, q, j, b, r, pick) {
    n = nstarted["game"] < nstarted["idle"] ? nstarted["game"] : nstarted["idle"]
    for (j = 1; j <= n; j++) q[j] = started["game", j] / started["idle", j]
    srand(1)
    for (b = 1; b <= 2000; b++) {
        for (j = 1; j <= n; j++) pick[j] = int(rand() * n) + 1
        r[b] = pickedMedian(q, pick, n)
    }
    sortn(r, 2000)
    startLow = r[50]
    startHigh = r[1951]
    sortn(q, n)
    return median(q, n)
}

END {
    label["idle"] = "idle floor"
    label["work"] = "work floor"
    label["game"] = "game"
    label["wayland"] = "game, Wayland"
    split("idle work game", kinds, " ")
    if (start_goal == "") start_goal = 1.15
    if (memory_goal == "") memory_goal = 1.25
    if (cpu_goal == "") cpu_goal = 0.6
    # Without the floors' starts (the game alone on a scaled screen), the game's alone.
    if (nstarted["game"] > 0) startTable()
    starts = nstarted["game"] > 0 && nstarted["idle"] > 0
    if (starts) {
        ratio["startup_ms"] = startRatio()
        printf "%-13s %.2f, 95%% interval %.2f-%.2f (the median of the rounds' ratios)\n\n", \
            "game / idle", ratio["startup_ms"], startLow, startHigh
    } else if (nstarted["game"] > 0) {
        printf "\n"
    }
    if (runs == 0) {
        if (starts)
            printf "Goal:\n  %-52s %s\n", sprintf("start-up within %.2f x the idle floor's " \
                "(rounds):", start_goal), startVerdict()
        exit
    }

    # Each figure a run can show: its heading, format, scale and floor.
    heading["rss_kib"] = "RSS MiB at " memory_at " s"
    heading["private_kib"] = "private MiB"
    heading["cpu_pct"] = "CPU % in play"
    heading["vcs_per_s"] = "vol. switches /s"
    heading["server_pct"] = "server CPU %"
    heading["server_rss_kib"] = "server RSS MiB"
    heading["gpu_pct"] = "GPU proc. CPU %"
    heading["gpu_private_kib"] = "GPU proc. priv. MiB"
    heading["browser_pct"] = "browser CPU %"
    heading["browser_private_kib"] = "browser priv. MiB"
    split("rss_kib private_kib server_rss_kib gpu_private_kib browser_private_kib", inMiB, " ")
    for (j in inMiB) scale[inMiB[j]] = 1 / 1024
    format["rss_kib"] = format["private_kib"] = format["server_rss_kib"] = "%.1f"
    format["gpu_private_kib"] = format["browser_private_kib"] = "%.1f"
    format["cpu_pct"] = format["server_pct"] = format["gpu_pct"] = format["browser_pct"] = "%.2f"
    format["vcs_per_s"] = "%.1f"
    floor_of["rss_kib"] = floor_of["private_kib"] = floor_of["server_rss_kib"] = "idle"
    floor_of["gpu_private_kib"] = floor_of["browser_private_kib"] = "idle"
    floor_of["cpu_pct"] = floor_of["server_pct"] = floor_of["vcs_per_s"] = "work"
    floor_of["gpu_pct"] = floor_of["browser_pct"] = "work"
    if (memory_key == "") memory_key = "rss_kib"
    nkeys = split(columns == "" ? "rss_kib cpu_pct vcs_per_s" : columns, keys, " ")
    nkinds = 3
    for (r = 1; r <= runs; r++)
        if ((r, "wayland", "rss_kib") in v) wayland = 1
    if (wayland) kinds[++nkinds] = "wayland"

    printf "%d runs side by side; each cell: median (min-max)\n\n", runs
    printf "%-13s", ""
    for (j = 1; j <= nkeys; j++) printf " %-22s", heading[keys[j]]
    printf "\n"
    for (i = 1; i <= nkinds; i++) {
        printf "%-13s", label[kinds[i]]
        for (j = 1; j <= nkeys; j++) {
            delete a
            n = collect(kinds[i], keys[j], a)
            printf " %-22s", cell(a, n, format[keys[j]])
        }
        printf "\n"
    }

    # The game against its floor in the same run.
    printf "%-13s", "game / floor"
    for (j = 1; j <= nkeys; j++) {
        delete a
        n = 0
        perRun[keys[j]] = ""
        for (r = 1; r <= runs; r++) {
            f = v[r, floor_of[keys[j]], keys[j]]
            if ((r, "game", keys[j]) in v && f > 0) {
                a[++n] = v[r, "game", keys[j]] / f
                perRun[keys[j]] = perRun[keys[j]] sprintf(" %.2f", a[n])
            }
        }
        sortn(a, n)
        ratio[keys[j]] = n ? median(a, n) : -1
        printf " %-22s", cell(a, n, "%.2f") " " floor_of[keys[j]]
    }
    printf "\n"
    printf "%-13s memory%s;  CPU%s\n\n", "run by run", perRun[memory_key], perRun["cpu_pct"]

    delete a
    n = collect("game", "rising_start", a)
    printf "rising slots in the game at the start of the CPU window: %s\n", cell(a, n, "%g")
    delete a
    n = collect("game", "rising_end", a)
    printf "rising slots in the game at its end:                    %s\n", cell(a, n, "%g")
    delete perneed
    m = 0
    for (r = 1; r <= runs; r++)
        if ((r, "game", "rising_end") in v && v[r, "game", "rising_end"] >= 0 &&
            (r, "game", "vcs_per_s") in v) {
            need[++m] = needed(v[r, "game", "rising_end"])
            perneed[m] = v[r, "game", "vcs_per_s"] / need[m]
        }
    if (m > 0) {
        printf "timer ticks + repaints the game needs a second:          %s\n", cell(need, m, "%.1f")
        printf "its voluntary switches per tick or repaint needed:       %s\n", \
            cell(perneed, m, "%.2f")
    }
    printf "\n"

    printf "Goals:\n"
    if (starts)
        printf "  %-52s %s\n", sprintf("start-up within %.2f x the idle floor's (rounds):", \
            start_goal), startVerdict()
    split(memory_key "|cpu_pct", goalkey, "|")
    split((memory_key == "rss_kib" ? "resident" : "private") " memory|CPU in steady play", goal, "|")
    for (j = 1; j <= 2; j++) {
        k = goalkey[j]
        limit = j == 1 ? memory_goal : cpu_goal
        printf "  %-52s %s\n", sprintf("%s within %.2f x the %s floor's (runs):", goal[j], \
            limit, floor_of[k]), !(k in ratio) || ratio[k] < 0 ? "-" : \
            sprintf("%.2f %s", ratio[k], ratio[k] <= limit ? "met" : "NOT MET")
    }
    if (m > 0)
        printf "  %-52s %s\n", "switches within 1.5 x the ticks + repaints needed:", \
            verdict(perneed, m, 1.5)
    if (wayland) {
        # The game on Wayland against the game on X11 in the same run.
        delete a
        n = 0
        for (r = 1; r <= runs; r++)
            if ((r, "wayland", "rss_kib") in v && v[r, "game", "rss_kib"] > 0)
                a[++n] = v[r, "wayland", "rss_kib"] / v[r, "game", "rss_kib"]
        printf "  %-52s %s\n", "resident memory on Wayland within 1.25 x on X11:", \
            verdict(a, n, 1.25)
        # Each picture the game commits brings the compositor's replies (frame done, buffer
        # released), which Qt's Wayland event threads wake to read and hand to the main thread.
        delete a
        n = collect("wayland", "main_vcs_per_s", a)
        delete b
        m = 0
        for (r = 1; r <= runs; r++)
            if ((r, "wayland", "main_vcs_per_s") in v)
                b[++m] = v[r, "wayland", "vcs_per_s"] - v[r, "wayland", "main_vcs_per_s"]
        printf "\nvoluntary switches /s on Wayland, main thread:          %s\n", cell(a, n, "%.1f")
        printf "  those of Qt's Wayland event threads:                  %s\n", cell(b, m, "%.1f")
    }
}
