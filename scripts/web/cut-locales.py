#!/usr/bin/env python3
"""Qt's locale database cut to the locales the page's windows are shown in.

    cut-locales.py QT_SOURCE_FOLDER "Language/Script/Territory"...

Qt keeps every CLDR locale's numbers, dates, day and month names, currencies
and names of itself in generated tables (text/qlocale_data_p.h, and the
Gregorian calendar's month names in time/qromancalendar_data_p.h): one row
per locale that points into string tables by offset and length. This keeps
the C locale (row 0, which Qt requires), the rows named, and the trailing
guard row, repacks the string tables to what those rows point at, and points
every other language at row 0, which is how Qt treats a language that has
no locale of its own: QLocale falls back to C for it.

The page reads and writes its numbers itself and shows no dates; QLocale
serves only to choose Qt's translation by the browser's languages, which
are read as texts, not from these tables.
"""
import re
import sys

# The string table each of a row's ranges points into, in the order of the
# ranges in a QLocaleData row (Qt's ForEachQLocaleRange, qlocale_p.h).
LOCALE_RANGES = (
    ["list_pattern_part_data"] * 4
    + ["single_character_data"] * 12
    + ["date_format_data"] * 2
    + ["time_format_data"] * 2
    + ["days_data"] * 6
    + ["am_data", "pm_data"]
    + ["byte_unit_data"] * 3
    + ["currency_symbol_data", "currency_display_name_data"]
    + ["currency_format_data"] * 2
    + ["endonyms_data"] * 2
)
# A Gregorian calendar row's six ranges (QCalendarLocale): month names.
CALENDAR_RANGES = ["months_data"] * 6

ROW = re.compile(r"^(\s*)\{(.*)\}(,?)\s*//\s*(.*)$")


def array(text, name):
    """The span of `name`'s initializer, between its braces."""
    head = re.search(r"\b%s\[\] = \{\n" % name, text)
    if not head:
        sys.exit("cut-locales: no table %s" % name)
    end = text.index("\n};", head.end())
    return head.end(), end


def numbers(body):
    return [int(n, 0) for n in re.findall(r"\b(?:0x[0-9a-fA-F]+|\d+)\b", re.sub(r"//[^\n]*", "", body))]


def row_values(body):
    """A row's numbers up to its currency code (a QLocaleData row's only
    braces; a calendar row has none)."""
    return [int(v) for v in body.partition("{")[0].replace(",", " ").split()]


def hex_table(values):
    values = values or [0]  # C++ has no empty arrays; no range points here
    lines = [", ".join("0x%x" % v for v in values[i:i + 12]) for i in range(0, len(values), 12)]
    return ",\n".join(lines)


class Table:
    """A string table being repacked: the kept ranges, shared where alike."""

    def __init__(self, old):
        self.old = old
        self.new = []

    def add(self, start, size):
        if size == 0:
            return 0
        piece = self.old[start:start + size]
        for offset in range(len(self.new) - size + 1):
            if self.new[offset:offset + size] == piece:
                return offset
        self.new.extend(piece)
        if len(self.new) > 0xFFFF:
            sys.exit("cut-locales: a table outgrew its 16-bit offsets")
        return len(self.new) - size


def cut_rows(text, rows_table, ranges, keep):
    """Keeps the rows whose comment names a kept locale (and row 0 and the
    guard) and repacks the string tables they point into. Returns the new
    text and the kept rows' old indexes."""
    begin, end = array(text, rows_table)
    lines = text[begin:end].split("\n")
    tables = {name: None for name in ranges}
    for name in tables:
        b, e = array(text, name)
        tables[name] = Table(numbers(text[b:e]))
    last = max(i for i, line in enumerate(lines) if ROW.match(line))  # the guard
    out, kept, index = [], [], 0
    for number, line in enumerate(lines):
        match = ROW.match(line)
        if not match:
            out.append(line)  # the column heading
            continue
        indent, body, comma, comment = match.groups()
        if index == 0 or number == last or comment.strip() in keep:
            # The numbers repointed, then the currency code and the rest as
            # written.
            values = row_values(body)
            _, brace, tail = body.partition("{")
            count = len(ranges)
            starts, sizes = values[3:3 + count], values[3 + count:3 + 2 * count]
            values[3:3 + count] = [tables[name].add(s, n) for name, s, n in zip(ranges, starts, sizes)]
            written = ", ".join("%5d" % v for v in values)
            if brace:
                written += ", " + brace + tail.rstrip()
            out.append("%s{ %s }%s // %s" % (indent, written, comma, comment))
            kept.append(index)
        index += 1
    missing = set(keep) - {ROW.match(l).group(4).strip() for l in out if ROW.match(l)}
    if missing:
        sys.exit("cut-locales: no rows for %s in %s" % (", ".join(sorted(missing)), rows_table))
    text = text[:begin] + "\n".join(out) + text[end:]
    for name, table in tables.items():
        b, e = array(text, name)
        text = text[:b] + hex_table(table.new) + text[e:]
    return text, kept


def rows_by_name(text, rows_table):
    begin, end = array(text, rows_table)
    rows = {}
    for line in text[begin:end].split("\n"):
        match = ROW.match(line)
        if match:
            rows[match.group(4).strip()] = row_values(match.group(2))
    return rows


def check(old, new, rows_table, ranges):
    """Every kept row reads the same texts from the new tables as from the
    old ones, and has the same other fields: a Qt whose tables are laid out
    otherwise stops the build here, not in a pupil's browser."""
    count = len(ranges)
    old_rows, new_rows = rows_by_name(old, rows_table), rows_by_name(new, rows_table)
    tables = {name: (numbers(old[slice(*array(old, name))]), numbers(new[slice(*array(new, name))]))
              for name in set(ranges)}
    for name, row in new_rows.items():
        was = old_rows[name]
        if len(row) != len(was) or row[:3] != was[:3] or row[3 + count:] != was[3 + count:]:
            sys.exit("cut-locales: the row of %s changed" % name)
        for i, table in enumerate(ranges):
            before, after = tables[table]
            size = was[3 + count + i]
            if before[was[3 + i]:was[3 + i] + size] != after[row[3 + i]:row[3 + i] + size]:
                sys.exit("cut-locales: %s reads another text from %s" % (name, table))


def language_ids(text):
    begin, end = array(text, "locale_data")
    rows = [ROW.match(l) for l in text[begin:end].split("\n")]
    return [row_values(r.group(2))[0] for r in rows if r]


def repoint_languages(text):
    """locale_index: each language's first row, or 0 where it has none now."""
    languages = language_ids(text)
    begin, end = array(text, "locale_index")
    out = []
    for position, line in enumerate(text[begin:end].split("\n")):
        match = re.match(r"^(\s*)\d+(,?)(\s*//.*)$", line)
        if not match:
            sys.exit("cut-locales: unexpected line in locale_index: " + line)
        first = next((i for i, lang in enumerate(languages[:-1]) if lang == position), 0)
        if match.group(2) == "":  # the trailing zero
            first = 0
        out.append("%s%d%s%s" % (match.group(1), first, match.group(2), match.group(3)))
    return text[:begin] + "\n".join(out) + text[end:]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    folder, keep = sys.argv[1], set(sys.argv[2:])
    locales = folder + "/src/corelib/text/qlocale_data_p.h"
    calendar = folder + "/src/corelib/time/qromancalendar_data_p.h"
    original = open(locales, encoding="utf-8").read()
    text, kept = cut_rows(original, "locale_data", LOCALE_RANGES, keep)
    check(original, text, "locale_data", LOCALE_RANGES)
    text = repoint_languages(text)
    original = open(calendar, encoding="utf-8").read()
    months, kept_months = cut_rows(original, "locale_data", CALENDAR_RANGES, keep)
    check(original, months, "locale_data", CALENDAR_RANGES)
    if kept != kept_months:  # the calendar's rows go with the locales' one for one
        sys.exit("cut-locales: the calendar's rows differ from the locales' (%s, %s)" % (kept, kept_months))
    open(locales, "w", encoding="utf-8").write(text)
    open(calendar, "w", encoding="utf-8").write(months)
    print("cut-locales: kept rows %s of Qt's locales" % kept)


if __name__ == "__main__":
    main()
