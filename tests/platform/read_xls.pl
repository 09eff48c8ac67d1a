#!/usr/bin/perl
# Prints the first sheet of an .xls file as JSON, read with
# Spreadsheet::ParseExcel; exits non-zero when the file cannot be parsed.
# No column widths: the module turns them into on-screen widths.
use strict;
use warnings;
use Encode;
use JSON::PP;
use Spreadsheet::ParseExcel;

my $parser = Spreadsheet::ParseExcel->new();
my $book = $parser->parse($ARGV[0]);
defined $book or die "parse failed: " . $parser->error() . "\n";
my @sheets = $book->worksheets();
@sheets == 1 or die scalar(@sheets) . " sheets\n";
my $sheet = $sheets[0];

my (@cells, @bold);
my ($rowMin, $rowMax) = $sheet->row_range();
my ($colMin, $colMax) = $sheet->col_range();
for my $r (0 .. $rowMax) {
    my (@rowCells, @rowBold);
    for my $c (0 .. $colMax) {
        my $cell = $sheet->get_cell($r, $c);
        if (!defined $cell) {
            push @rowCells, "";
            push @rowBold, JSON::PP::false;
            next;
        }
        my $type = $cell->type();
        $type eq "Text" or die "cell $r,$c has type $type\n";
        # 16-bit texts come back as UTF-16BE bytes.
        my $text = $cell->unformatted();
        $text = Encode::decode("UTF-16BE", $text) if $cell->encoding() == 2;
        push @rowCells, $text;
        my $font = $cell->get_format()->{Font};
        push @rowBold, ($font->{Bold} ? JSON::PP::true : JSON::PP::false);
    }
    push @cells, \@rowCells;
    push @bold, \@rowBold;
}
print JSON::PP->new->ascii->canonical->encode({
    sheet => $sheet->get_name(),
    cells => \@cells,
    bold => \@bold,
});
