// A top design with two instances of one registered stage: the second stage
// takes the first one's output, and the clock passes through both.
module stage #(
    parameter WIDTH = 8
) (
    input  wire             clk,
    input  wire [WIDTH-1:0] d,
    output reg  [WIDTH-1:0] q,
    output wire             clk_out
);
    always @(posedge clk)
        q <= d ^ {WIDTH{1'b1}};
    assign clk_out = clk;
endmodule

module submodule (
    input  wire       clk,
    input  wire [3:0] din,
    output wire [3:0] dout
);
    wire [3:0] mid;
    wire       clk_a;

    stage #(.WIDTH(4)) u_first (.clk(clk), .d(din), .q(mid), .clk_out(clk_a));
    stage #(.WIDTH(4)) u_second (.clk(clk_a), .d(mid), .q(dout), .clk_out());
endmodule
