#!/usr/bin/env bash
# Measures textconv converting a 100 MB TCVN3 text of business prose (CR LF lines) to UTF-8,
# beside glibc's iconv (TCVN5712-1, which agrees with TCVN3 on ASCII and the small letters) and
# cp as the I/O bound. Prints MB/s, the median of 5 runs each, all writing a file.
# Usage: bench/textconv_bench.sh [BUILD_DIR] [SIZE_MB]
set -euo pipefail

build_dir=${1:-build}
size_mb=${2:-100}
textconv="$build_dir/bin/textconv"
[ -x "$textconv" ] || { echo "no $textconv; build first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Realistic lines: no toned capitals, which TCVN3 does not have.
python3 - "$work/text.utf8" "$size_mb" <<'PY'
import random, sys
path, size_mb = sys.argv[1], int(sys.argv[2])
lines = [
    "Công ty TNHH Thương mại và Dịch vụ Vexa đã xuất hóa đơn giá trị gia tăng số {n} cho khách hàng.",
    "Phiếu thu tiền mặt ngày {d}/{m}/2026, nội dung: thu tiền bán hàng theo hợp đồng số {n}.",
    "Số dư đầu kỳ của tài khoản 1111 là {n} đồng, phát sinh nợ trong kỳ được ghi nhận đầy đủ.",
    "Nhập kho nguyên vật liệu: thép tấm, xi măng, gạch ốp lát; đơn vị tính: tấn, bao, viên.",
    "Khấu hao tài sản cố định tháng {m} được phân bổ vào chi phí quản lý doanh nghiệp.",
    "Đề nghị thanh toán tạm ứng cho nhân viên phòng kinh doanh, số tiền {n} đồng chẵn.",
    "Báo cáo kết quả hoạt động kinh doanh quý {q}: doanh thu thuần tăng so với cùng kỳ năm trước.",
    "Ghi chú: kiểm tra lại chứng từ gốc, đối chiếu công nợ phải trả người bán trước ngày {d}.",
]
rng = random.Random(7)
target = size_mb * 1000 * 1000
out = []
total = 0
while total < target:
    line = rng.choice(lines).format(n=rng.randint(1, 999999), d=rng.randint(1, 28),
                                    m=rng.randint(1, 12), q=rng.randint(1, 4)) + "\r\n"
    out.append(line)
    total += len(line)  # TCVN3 has one byte per character
open(path, "w", encoding="utf-8", newline="").write("".join(out))
PY
iconv -f UTF-8 -t TCVN5712-1 "$work/text.utf8" > "$work/in.txt"
bytes=$(stat -c %s "$work/in.txt")

# The converter must give back the text it was made from.
"$textconv" "$work/in.txt" "$work/check.txt"
cmp -s "$work/check.txt" "$work/text.utf8" || { echo "textconv output differs" >&2; exit 1; }

# Median MB/s of 5 runs of a command (run from $work).
measure() {
  local times=()
  for _ in 1 2 3 4 5; do
    rm -f "$work/out.txt"
    local start end
    start=$(date +%s.%N)
    (cd "$work" && "$@")
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc -l)")
  done
  local median
  median=$(printf '%s\n' "${times[@]}" | sort -g | sed -n 3p)
  echo "scale=1; $bytes / 1000000 / $median" | bc -l
}

textconv_rate=$(measure "$(realpath "$textconv")" in.txt out.txt)
iconv_rate=$(measure iconv -f TCVN5712-1 -t UTF-8 -o out.txt in.txt)
cp_rate=$(measure cp in.txt out.txt)

echo "input: $bytes bytes of TCVN3 text"
echo "textconv TCVN3->UTF-8: $textconv_rate MB/s"
echo "iconv TCVN5712-1->UTF-8: $iconv_rate MB/s"
echo "cp: $cp_rate MB/s"
echo "textconv / iconv: $(echo "scale=2; $textconv_rate / $iconv_rate" | bc -l)"
